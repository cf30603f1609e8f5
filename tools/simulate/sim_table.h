#pragma once
// The simulator's two tables, a row a game and a row a session, and their CSV files. A run's
// files hold their rows sorted by player, day, session and game, so a merged set of shards is the
// same file as the run that had them all.
#include <string>
#include <vector>

namespace sim {

struct GameRow {
  int player = 0, day = 0, session = 0, game = 0;
  double temperature = 0;
  int score = 0, moves = 0, lines = 0, combos = 0, stars = 0, changes = 0;
  double minutes = 0;
  int bombOffers = 0, bombTakes = 0, changeOffers = 0, changeTakes = 0, secondChanceOffers = 0, secondChanceTakes = 0;
  bool lost = false;
};

struct SessionRow {
  int player = 0, day = 0, session = 0;
  double temperature = 0;
  std::string start;  // UTC
  int gamesPlanned = 0, gamesPlayed = 0;
  double minutes = 0;
  int fullScreenAds = 0, rewardedVideos = 0;
  double bannerMinutes = 0;
  int missionsCompleted = 0;
  bool consentYes = true;
  std::string status = "ok";  // "ok", or why the session broke off
};

struct Tables {
  std::vector<GameRow> games;
  std::vector<SessionRow> sessions;

  void Append(const Tables& other);
  void Sort();
};

std::string CsvLine(const GameRow& row);
std::string CsvLine(const SessionRow& row);
extern const char* const kGamesHeader;
extern const char* const kSessionsHeader;

// "games.csv" and "sessions.csv" in the folder; false (and why) when one cannot be written or read.
bool WriteTables(const Tables& tables, const std::string& folder, std::string& error);
bool ReadTables(const std::string& folder, Tables& tables, std::string& error);

// Lines of CsvLine, either table (a session's child hands its rows over so).
bool ParseLine(const std::string& line, Tables& into);

}  // namespace sim
