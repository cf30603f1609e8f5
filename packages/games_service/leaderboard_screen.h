#pragma once
// The leaderboard screen: a modal overlay listing the best scores of every board. The service
// opens it; the app draws it from View() while it is shown and closes it with Hide(). Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "packages/games_service/leaderboard_store.h"

namespace games_service {

struct LeaderboardView {
  struct Board {
    std::string id;
    std::vector<LeaderboardRow> rows;  // best first
  };
  std::vector<Board> boards;
};

class LeaderboardScreen {
 public:
  static constexpr std::size_t kRowsShown = 10;

  static void Show();
  static void Hide();
  static bool IsShown();
  // What to draw: taken from the boards when the screen opened.
  static const LeaderboardView& View();
  // Called after the screen opens or closes, so the app can put up or take down its overlay.
  static void SetChangeHandler(std::function<void()> handler);
};

}  // namespace games_service
