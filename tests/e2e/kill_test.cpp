// A seeded game played in a child process and killed without warning at random moments, again
// and again on the same data folder: every restart finds whole files, and between moves the
// board, tray, score and best score of the last finished move.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "app/art/art_library.h"
#include "game/board/block_controller.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/score_manager.h"
#include "packages/adnet_a/network_a.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_d/package.h"
#include "packages/adnet_e/package.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

// What a restart must find: the level file's text and the two scores.
struct Saved {
  std::string board;
  int score = 0, best = 0;
  bool operator==(const Saved&) const = default;
  friend void PrintTo(const Saved& s, std::ostream* os) { *os << s.score << "/" << s.best << " " << s.board; }
};

// The child's reports, one line each: "L" after its launch (what it restored), "B" as a move
// begins, "R" once the move has settled (what it has saved).
struct Report {
  char kind;
  Saved saved;
};

std::vector<Report> ParseReports(const std::string& stream) {
  std::vector<Report> out;
  std::istringstream in(stream);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // cut off by the kill
    std::istringstream fields(line);
    Report r{};
    fields >> r.kind >> r.saved.score >> r.saved.best >> std::ws;
    std::getline(fields, r.saved.board);
    out.push_back(r);
  }
  return out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

std::string BoardAndTray(const std::string& levelText) {
  return levelText.substr(0, levelText.find("\"ListStarActive\""));
}

class KillTest : public GameScene {
 protected:
  Saved OnDisk() {
    Preferences::Open(data.Join("prefs.db"));
    const Saved s = OnDiskLive();
    Preferences::Close();
    return s;
  }
  Saved OnDiskLive() const {
    std::string board = ReadRaw(data.Join("GamePlay.json"));
    std::erase(board, '\n');
    return {board, Preferences::GetInt("Score"), Preferences::GetInt("HightScore")};
  }

  static void Send(int fd, char kind, Saved s) {
    std::erase(s.board, '\n');
    const std::string line = std::string(1, kind) + " " + std::to_string(s.score) + " " + std::to_string(s.best) + " " +
                             s.board + "\n";
    (void)!write(fd, line.data(), line.size());
  }

  // The first fitting place of a tray piece, as (slot, x, y) of its first block.
  bool FindMove(int& slot, int& x, int& y) const {
    const auto& blocks = Find<game::GridData>()->BlockObjs;
    for (slot = 0; slot < 3; ++slot) {
      const engine::Node* piece = Slot(slot)->Block.Get();
      const auto* c = piece ? piece->GetComponent<game::BlockController>() : nullptr;
      if (!c) continue;
      for (int ox = 0; ox < 8; ++ox)
        for (int oy = 0; oy < 8; ++oy) {
          bool fits = true;
          for (std::size_t k = 0; k < c->IndexX.size() && fits; ++k) {
            const int bx = c->IndexX[k] + ox, by = c->IndexY[k] + oy;
            fits = bx < 8 && by < 8 && !blocks[bx][by];
          }
          if (!fits) continue;
          x = ox + c->IndexX[0];
          y = oy + c->IndexY[0];
          return true;
        }
    }
    return false;
  }

  // The child: a launch on the shared folder, then moves until the game is lost.
  [[noreturn]] void Play(int fd, std::uint64_t seed) {
    engine::Log::SetStderr(false);
    // No rewarded video: a lost game ends on its panel, and no network thread runs.
    for (adnet::Network* n : {&adnet_a::Network(), &adnet_b::Network(), &adnet_d::Network(), &adnet_e::Network()})
      n->Configure([](adnet::Behaviour& b) {
        b.synchronous = true;
        b.fillPercent = 0;
      });
    Launch(seed);
    RunUntilOpen();
    Send(fd, 'L', {game::WriteLevelText(Find<game::GameController>()->Snapshot()),
                   Find<game::ScoreManager>()->Score, Preferences::GetInt("HightScore")});
    int slot, x, y;
    while (FindMove(slot, x, y)) {
      const auto began = std::chrono::steady_clock::now();
      Send(fd, 'B', {});
      Drag(slot, FingerOver(slot, x, y));
      for (int i = 0; i < 260; ++i) world->Step();  // the move and any game over settle
      Send(fd, 'R', OnDiskLive());
      // A quiet spell as long as the move, where a kill must find the move saved.
      std::this_thread::sleep_for(std::chrono::steady_clock::now() - began);
    }
    _exit(0);
  }

  static bool NoFileSetAside(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".corrupt") return false;
    return true;
  }
};

TEST_F(KillTest, EveryRestartFindsTheLastFinishedMove) {
  app::GetArt();  // once, before the children
  Preferences::Open(data.Join("prefs.db"));
  Preferences::SetInt("StartRunGame", 1);
  Preferences::SetInt("TutCount", 4);
  Preferences::Close();
  game::GridManager::SaveLevel("GamePlay", game::DataJs::Empty(true));

  std::string emptyRecord = game::WriteLevelText(game::DataJs::Empty(true));
  std::erase(emptyRecord, '\n');
  std::mt19937 random(7);
  Saved disk = OnDisk();
  std::chrono::microseconds launch{0}, move{0};
  int strict = 0, midMove = 0, mixed = 0;
  constexpr int kRuns = kUnderAddressSanitizer ? 10 : 30;  // a launch there takes ten times longer
  for (int run = 0; run < kRuns; ++run) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Play(fds[1], 100 + run);
    }
    close(fds[1]);
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    if (run == 0) {
      // Calibration on this machine (and sanitizer): the time to a launch, then to one move.
      char c;
      int lines = 0;
      while (lines < 1 && read(fds[0], &c, 1) == 1) lines += c == '\n';
      launch = duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
      while (lines < 4 && read(fds[0], &c, 1) == 1) lines += c == '\n';
      move = duration_cast<microseconds>(std::chrono::steady_clock::now() - started) - launch;
    } else {
      // Mostly while moves are played: during one, or in the quiet spell after it.
      std::this_thread::sleep_for(microseconds(random() % (launch.count() + 6 * move.count() + 1)));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string stream;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) stream.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);

    const std::vector<Report> reports = ParseReports(stream);
    // The restart restores what was on disk; a lost game's empty record starts a new one.
    // The restored tray keeps its pieces, not their star draws (loading leaves those alone).
    if (!reports.empty() && disk.board != emptyRecord) {
      EXPECT_EQ(BoardAndTray(reports.front().saved.board), BoardAndTray(disk.board)) << "run " << run;
      EXPECT_EQ(reports.front().saved.score, disk.score) << "run " << run;
      EXPECT_EQ(reports.front().saved.best, disk.best) << "run " << run;
    }
    const Saved now = OnDisk();
    game::DataJs parsed;
    std::string error;
    ASSERT_TRUE(game::ParseLevelText(now.board, parsed, error)) << "run " << run << ": " << error;
    ASSERT_TRUE(NoFileSetAside(data.Path())) << "run " << run;
    if (!reports.empty() && reports.back().kind == 'R') {
      EXPECT_EQ(now, reports.back().saved) << "run " << run << ": killed between moves";
      ++strict;
    } else if (!reports.empty() && reports.back().kind == 'B') {
      ++midMove;
      const Saved& before = reports.size() > 1 ? reports[reports.size() - 2].saved : disk;
      mixed += now.board == before.board && now.score != before.score;
    }
    disk = now;
  }
  EXPECT_GE(strict, kRuns / 6) << "too few kills landed between moves to judge";
  RecordProperty("between_moves", strict);
  RecordProperty("mid_move", midMove);
  RecordProperty("mid_move_old_board_new_score", mixed);
}

}  // namespace
