/*
 * Keeps whether the screen is open, a copy of the boards and one change handler. Opening takes the
 * rows out of the store, so scores reported later appear only after the next Show. The state has
 * no lock, so calls must stay on one thread.
 */
#include "packages/games_service/leaderboard_screen.h"

namespace games_service {
namespace {

struct State {
  bool shown = false;
  LeaderboardView view;
  std::function<void()> onChange;
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

void Changed(State& s) {
  if (s.onChange) s.onChange();
}

}  // namespace

void LeaderboardScreen::Show() {
  State& s = TheState();
  s.view.boards.clear();
  for (const std::string& id : LeaderboardStore::Boards()) {
    std::vector<LeaderboardRow> rows = LeaderboardStore::Rows(id);
    // Rows come best first, so cutting the end keeps the top scores: of 14 rows the last 4 go.
    if (rows.size() > kRowsShown) rows.resize(kRowsShown);
    s.view.boards.push_back({id, std::move(rows)});
  }
  s.shown = true;
  Changed(s);
}

void LeaderboardScreen::Hide() {
  State& s = TheState();
  // Hiding a closed screen does not call the handler.
  if (!s.shown) return;
  s.shown = false;
  Changed(s);
}

bool LeaderboardScreen::IsShown() { return TheState().shown; }

const LeaderboardView& LeaderboardScreen::View() { return TheState().view; }

void LeaderboardScreen::SetChangeHandler(std::function<void()> handler) { TheState().onChange = std::move(handler); }

}  // namespace games_service
