// A seeded game played on a storage that records every file operation, the preference store's
// included; then, for each operation in turn, the power is cut just before it and the game is
// launched on what the storage would keep, under every outcome a flash file system allows for what
// was not yet synced. Every launch finds one finished move, its board, tray and scores together,
// never a file set aside and never less than what was on the storage before the cut.
#include <sqlite3.h>

#include <array>
#include <map>
#include <set>

#include "engine/store/file_system.h"
#include "game/board/level_file.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"
#include "tests/support/power_cut_storage.h"

using namespace e2e;
using engine::Preferences;

namespace {

constexpr int kMoves = 3;
constexpr int kSettleFrames = 90;  // the points counted up and stored, the stars in the change bar

// A finished move as a launch finds it.
struct Saved {
  std::string board;  // the level text up to the star draws, which loading leaves alone
  int score = 0, best = 0;
  // Kept only in the preference store.
  int changes = 0;
  float fill = 0;
  std::array<int, 4> missions{};

  // The best score is not part of it: a best stored during the next move's count-up is kept.
  bool SameMove(const Saved& o) const { return board == o.board && score == o.score; }
  // Each value of the store as the move before, this move or the next one left it, as after a
  // kill: a move's stars reach the change bar after its save, and the next move sets values
  // before its own save.
  bool StoreNear(const Saved& before, const Saved& move, const Saved& next) const {
    const auto any = [](auto v, auto a, auto b, auto c) { return v == a || v == b || v == c; };
    bool ok = any(changes, before.changes, move.changes, next.changes) && any(fill, before.fill, move.fill, next.fill);
    for (int i : {0, 2, 3}) ok = ok && any(missions[i], before.missions[i], move.missions[i], next.missions[i]);
    return ok && missions[1] == best;  // the best-score mission's counter follows the best restored
  }
  friend void PrintTo(const Saved& s, std::ostream* os) {
    *os << s.score << "/" << s.best << " changes " << s.changes << " fill " << s.fill << " missions " << s.missions[0] << ","
        << s.missions[1] << "," << s.missions[2] << "," << s.missions[3] << " " << s.board;
  }
};

class PowerCut : public GameScene {
 protected:
  Saved Now() const {
    Saved s;
    const std::string level = game::WriteLevelText(Controller()->Snapshot());
    s.board = level.substr(0, level.find("\"ListStarActive\""));
    s.score = Preferences::GetInt("Score");
    s.best = Preferences::GetInt("HightScore");
    s.changes = Preferences::GetInt("NumberOfBlockChanges");
    s.fill = Preferences::GetFloat("FillChangBlock");
    for (int i = 0; i < 4; ++i) s.missions[i] = Preferences::GetInt("Mission_" + std::to_string(i));
    return s;
  }

  void PlayMove() {
    int slot, x, y;
    ASSERT_TRUE(FindMove(slot, x, y)) << "the seeded game was lost";
    Drag(slot, FingerOver(slot, x, y));
    for (int i = 0; i < kSettleFrames; ++i) world->Step();
  }

  // The app stopped, its saves finished and its store closed.
  void Stop() {
    world.reset();
    Preferences::Close();
    engine::Files::Flush();
  }

  // A launch on these files alone.
  Saved LaunchOn(const power_cut::Folder& files) {
    FreshInstall();
    for (const auto& [name, content] : files) WriteRaw(data.Join(name), content);
    Launch(31);
    RunUntilOpen();
    return Now();
  }

  // What a launch on these files reads: every file but the store's as it is, and the rows the
  // store holds. Folders that read the same launch the same.
  std::string Reading(const power_cut::Folder& files) {
    std::string reading, store;
    for (const auto& [name, content] : files)
      (name.starts_with(Preferences::kFileName) ? store : reading) += name + '\0' + content + '\0';
    auto [rows, added] = storeRows_.try_emplace(store);
    if (added) rows->second = StoreRows(files);
    return reading + rows->second;
  }

  // Read from a copy, without a checkpoint.
  static std::string StoreRows(const power_cut::Folder& files) {
    TempDir scratch;
    for (const auto& [name, content] : files)
      if (name.starts_with(Preferences::kFileName)) WriteRaw(scratch.Join(name), content);
    std::string reading;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(scratch.Join(Preferences::kFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      const auto row = [](void* out, int columns, char** values, char**) {
        for (int i = 0; i < columns; ++i) *static_cast<std::string*>(out) += (values[i] ? values[i] : "null") + std::string(";");
        return 0;
      };
      rc = sqlite3_exec(db, "SELECT type, key, value FROM prefs ORDER BY type, key", row, &reading, nullptr);
    }
    if (rc != SQLITE_OK) reading += "unreadable store: " + std::string(sqlite3_errstr(rc));
    sqlite3_close(db);
    return reading;
  }

  std::map<std::string, std::string> storeRows_;  // by the store's files

  bool FileSetAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
      if (entry.path().string().find(".corrupt") != std::string::npos) return true;
    return false;
  }
};

TEST_F(PowerCut, EveryCutInAFewMovesComesBackToOneFinishedMove) {
  SetVideoFill(0);  // no network thread runs
  Preferences::Open(data.Join("prefs.db"));
  Preferences::SetInt("StartRunGame", 1);
  Preferences::SetInt("TutCount", 4);
  Preferences::Close();
  // An older good save: the game after one move.
  Launch(21);
  RunUntilOpen();
  PlayMove();
  Stop();

  power_cut::Storage storage(data.Path(), {nimbra::Analytics::kFileName});
  engine::FileSystem::Use(&storage);
  storage.MakeSqliteDefault();
  std::vector<Saved> moves;            // what the launch found, then each move once finished
  std::vector<std::size_t> durableAt;  // the operation after which each one was on the storage
  Launch(21);
  RunUntilOpen();
  engine::Files::Flush();
  moves.push_back(Now());
  durableAt.push_back(0);
  for (int m = 0; m < kMoves && !HasFatalFailure(); ++m) {
    PlayMove();
    engine::Files::Flush();
    moves.push_back(Now());
    durableAt.push_back(storage.Operations());
  }
  storage.Stop();
  Stop();
  engine::FileSystem::Use(nullptr);
  storage.DropSqliteVfs();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(moves.front().SameMove(moves.back())) << "the moves changed nothing";

  const std::size_t cuts = storage.Operations();
  std::set<std::string> tried;
  for (std::size_t cut = 0; cut <= cuts; ++cut) {
    std::size_t atLeast = 0;  // the last move on the storage before the cut
    while (atLeast + 1 < durableAt.size() && durableAt[atLeast + 1] <= cut) ++atLeast;
    for (const power_cut::Outcome outcome : power_cut::kOutcomes) {
      const power_cut::Folder files = storage.Survivors(cut, outcome);
      if (!tried.insert(Reading(files)).second) continue;
      const std::string where = "cut before operation " + std::to_string(cut) +
                                (cut < cuts ? " (" + storage.Describe(cut) + ")" : " (after the last)") + ", names " +
                                std::to_string(static_cast<int>(outcome.names)) + ", data " +
                                std::to_string(static_cast<int>(outcome.data));
      const Saved found = LaunchOn(files);
      std::size_t move = 0;
      while (move < moves.size() && !moves[move].SameMove(found)) ++move;
      ASSERT_LT(move, moves.size()) << where << ": restored " << testing::PrintToString(found);
      EXPECT_GE(move, atLeast) << where << ": a move on the storage before the cut was lost";
      EXPECT_TRUE(found.best >= moves[move].best && found.best <= moves[std::min(move + 1, moves.size() - 1)].best)
          << where << ": the best score went down, or past the next move's";
      const Saved& before = moves[move == 0 ? 0 : move - 1];
      const Saved& next = moves[std::min(move + 1, moves.size() - 1)];
      EXPECT_TRUE(found.StoreNear(before, moves[move], next))
          << where << ": restored " << testing::PrintToString(found) << " with move " << testing::PrintToString(moves[move]);
      EXPECT_FALSE(FileSetAside()) << where;
    }
  }
  RecordProperty("cut_points", static_cast<int>(cuts + 1));
  RecordProperty("launches", static_cast<int>(tried.size()));
}

}  // namespace
