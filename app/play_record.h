#pragma once
// What the bot met in a session, game by game: for the maker's simulator.
#include <vector>

namespace app {

struct GameRecord {
  int score = 0;
  int moves = 0;
  int lines = 0;
  int combos = 0;   // moves that cleared lines right after a move that cleared lines
  int stars = 0;    // collected
  int changes = 0;  // pieces changed
  double seconds = 0;
  int bombOffers = 0, bombTakes = 0;
  int changeOffers = 0, changeTakes = 0;  // a change for a video
  int secondChanceOffers = 0, secondChanceTakes = 0;
  bool ended = false;  // lost; false: the session ended during it
};

struct PlayRecord {
  std::vector<GameRecord> games{1};  // the last one is under way
  int fullScreenAds = 0;
  int rewardedVideos = 0;
  double bannerSeconds = 0;
  int missionsCompleted = 0;

  int GamesEnded() const { return static_cast<int>(games.size()) - 1; }
};

}  // namespace app
