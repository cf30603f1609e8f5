// A seeded game played in a child process and killed without warning at random moments (some
// during its launch), again and again on the same data folder: every restart finds whole files
// and the board, tray and score of one finished move, the last one finished before the kill, and
// a best score that never went down. A move is finished once the file writer has its save on
// disk, a few milliseconds after the hand-over; until then a kill finds the move before it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/art/art_library.h"
#include "game/board/block_controller.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"
#include "tests/support/stand_in_networks.h"

using namespace e2e;
using engine::Preferences;

namespace {

// The outcome of a move as a restart must find it. A lost game leaves a new game: an empty board,
// a score of 0 and the best score; its tray is drawn afresh by the launch, so it is not compared.
struct Outcome {
  bool newGame = false;
  int score = 0, best = 0;
  std::string board;  // the level text up to the star draws, which loading leaves alone
  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.newGame ? "new game " : "") << o.score << "/" << o.best << " " << o.board;
  }
};

// The board, tray and score of `want`; the best score is judged on its own (it may be above the
// move's, raised by a count-up the kill cut short).
bool Restores(const Outcome& got, const Outcome& want) {
  if (!want.newGame) return got.newGame == want.newGame && got.score == want.score && got.board == want.board;
  const std::string emptyBoard = game::WriteLevelText(game::DataJs::Empty(true));
  const auto cells = [](const std::string& board) { return board.substr(0, board.find("\"BlockPrepare\"")); };
  return cells(got.board) == cells(emptyBoard) && got.score == 0;
}

// The child's reports, one line each:
//   'L' after its launch: what it restored;
//   'B' as a move begins;
//   'S' after the drop, before the move's commit is due: the outcome the move will settle on,
//       from the score manager's settled total;
//   'R' once the move has settled: its outcome, from the board, the display and the stores;
//   'E' the move was saved before its 'S' could be sent (the check below cannot judge it).
// `shown` is the score on display.
struct Report {
  char kind = 0;
  int shown = 0;
  Outcome outcome;
};

std::vector<Report> ParseReports(const std::string& stream) {
  std::vector<Report> out;
  std::istringstream in(stream);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // cut off by the kill
    std::istringstream fields(line);
    Report r;
    int newGame = 0;
    fields >> r.kind >> newGame >> r.shown >> r.outcome.score >> r.outcome.best >> std::ws;
    r.outcome.newGame = newGame != 0;
    std::getline(fields, r.outcome.board);
    out.push_back(r);
  }
  return out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// The first frames of a move, where its points are stored and its board saved, run at a slow
// phone's pace, so that kills land there as often as in the rest of the move.
constexpr int kSlowFrames = 24;
constexpr int kMoveFrames = 70;       // the points counted up and stored, 1.2 s
constexpr int kGameOverFrames = 200;  // the game-over pauses and the grey-out sweep
constexpr auto kSlowFrame = std::chrono::microseconds(kUnderAddressSanitizer ? 600 : 250);

class KillTest : public GameScene {
 protected:
  static std::string BoardAndTray(const std::string& levelText) {
    return levelText.substr(0, levelText.find("\"ListStarActive\""));
  }

  // What the game holds now; with `settled`, its scores once the points still pending are
  // stored. The game is lost when no tray piece fits.
  Outcome Now(bool settled) const {
    const game::ScoreManager* scores = Find<game::ScoreManager>();
    int slot, x, y;
    Outcome o;
    o.newGame = !FindMove(slot, x, y);
    o.best = settled ? scores->SettledBest() : Preferences::GetInt("HightScore");
    if (o.newGame) return o;
    o.score = settled ? scores->SettledScore() : Preferences::GetInt("Score");
    o.board = BoardAndTray(game::WriteLevelText(Find<game::GameController>()->Snapshot()));
    return o;
  }

  void Send(int fd, char kind, const Outcome& o = {}) const {
    const game::ScoreManager* scores = Find<game::ScoreManager>();
    const std::string line = std::string(1, kind) + " " + (o.newGame ? "1" : "0") + " " +
                             std::to_string(scores ? scores->Score : 0) + " " + std::to_string(o.score) + " " +
                             std::to_string(o.best) + " " + o.board + "\n";
    (void)!write(fd, line.data(), line.size());
  }

  std::string SavedGame() const { return OnDisk("GamePlay.json"); }

  // The child: a launch on the shared folder, then up to `moves` moves or until the game is lost.
  [[noreturn]] void Play(int fd, std::uint64_t seed, int moves) {
    engine::Log::SetStderr(false);
    // No rewarded video: a lost game ends on its panel, and no network thread runs.
    for (adnet::Network* n : StandInNetworks())
      n->Configure([](adnet::Behaviour& b) {
        b.synchronous = true;
        b.fillPercent = 0;
      });
    Launch(seed);
    RunUntilOpen();
    engine::Files::Flush();  // the launch's save is on disk
    Send(fd, 'L', Now(false));
    int slot, x, y;
    for (int move = 0; move < moves && FindMove(slot, x, y); ++move) {
      const auto began = std::chrono::steady_clock::now();
      const std::string before = SavedGame();
      Send(fd, 'B');
      Drag(slot, FingerOver(slot, x, y));
      for (int i = 0; i < kSlowFrames; ++i) {
        // 0.15 s after the drop: the lines are counted, the save is 0.05 s away.
        if (i == 9) Send(fd, SavedGame() == before ? 'S' : 'E', Now(true));
        world->Step();
        std::this_thread::sleep_for(kSlowFrame);
      }
      for (int i = kSlowFrames; i < kMoveFrames; ++i) world->Step();
      if (!FindMove(slot, x, y))
        for (int i = 0; i < kGameOverFrames; ++i) world->Step();
      engine::Files::Flush();  // the move's save is on disk: from here a kill must find it
      Send(fd, 'R', Now(false));
      // A quiet spell as long as the move, where a kill must find the move saved.
      std::this_thread::sleep_for(std::chrono::steady_clock::now() - began);
    }
    _exit(0);
  }

  // A child run on the shared folder, killed `after` its start, or `after` its launch report once
  // that has come (so a launch slowed by the load is not cut short): its reports, and the time its
  // launch took when it got that far.
  struct Kill {
    bool afterLaunch = false;
    std::chrono::microseconds after{0};
  };
  struct Child {
    std::string reports;
    std::chrono::microseconds launch{0};
  };
  Child Run(std::uint64_t seed, int moves, std::optional<Kill> killPlan) {
    Child out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      Play(fds[1], seed, moves);
    }
    close(fds[1]);
    const auto readSome = [&] {
      char buf[4096];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) return false;
      const bool launched = out.reports.find('\n') != std::string::npos;
      out.reports.append(buf, static_cast<std::size_t>(n));
      if (!launched && out.reports.find('\n') != std::string::npos)
        out.launch = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
      return true;
    };
    if (killPlan) {
      if (killPlan->afterLaunch)
        while (out.launch.count() == 0 && readSome()) {
        }
      std::this_thread::sleep_for(killPlan->after);
      kill(child, SIGKILL);
    }
    while (readSome()) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return out;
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
  engine::Files::Flush();  // the children find it on disk

  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  // Calibration on this machine (and sanitizer): a launch and two moves, not killed.
  const auto started = std::chrono::steady_clock::now();
  const Child calibration = Run(99, 2, std::nullopt);
  const auto span = duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
  const std::vector<Report> played = ParseReports(calibration.reports);
  ASSERT_EQ(played.size(), 7u) << "the calibration game was lost at once";
  const microseconds move = (span - calibration.launch) / 2;  // with its quiet spell

  // What a restart may find: the last finished move, or the one under way once its 'S' is sent;
  // a best score at least the last one stored (the move under way may have raised it further).
  std::vector<Outcome> allowed{played.back().outcome};
  int storedBest = played.back().outcome.best;
  std::mt19937 random(7);
  int restarts = 0, inLaunch = 0, beforeCommit = 0, aroundCommit = 0, betweenMoves = 0;
  constexpr int kRuns = kUnderAddressSanitizer ? 10 : 30;  // a launch there takes ten times longer
  for (int run = 0; run <= kRuns; ++run) {
    // The last run is not killed: it only launches, to judge the kill before it.
    const bool last = run == kRuns;
    // One kill in five during the launch, the others while moves are played: during one, or in
    // the quiet spell after it. A launch kill lands in the first half of the calibrated launch:
    // later launches may run faster than the first one under a changing load.
    const Kill killPlan = random() % 5 == 0 ? Kill{false, microseconds(random() % (calibration.launch.count() / 2 + 1))}
                                            : Kill{true, microseconds(random() % (6 * move.count() + 1))};
    const std::vector<Report> reports =
        ParseReports(Run(100 + run, last ? 0 : 1000, last ? std::nullopt : std::optional(killPlan)).reports);

    std::vector<Outcome> next = allowed;
    for (const Report& r : reports) {
      switch (r.kind) {
        case 'L': {
          const bool known =
              std::any_of(allowed.begin(), allowed.end(), [&](const Outcome& o) { return Restores(r.outcome, o); });
          EXPECT_TRUE(known) << "run " << run << " restored " << testing::PrintToString(r.outcome) << ", allowed "
                             << testing::PrintToString(allowed);
          EXPECT_GE(r.outcome.best, storedBest) << "run " << run << ": the best score went down";
          EXPECT_GE(r.outcome.best, r.outcome.score) << "run " << run;
          storedBest = r.outcome.best;
          EXPECT_EQ(r.shown, r.outcome.score) << "run " << run << ": the display shows the restored score";
          ++restarts;
          next = {r.outcome};
          break;
        }
        case 'S':
        case 'E':
          if (r.kind == 'E') ADD_FAILURE() << "run " << run << ": the move was saved less than 0.15 s after its drop";
          next.push_back(r.outcome);
          break;
        case 'R':
          ASSERT_EQ(next.size(), 2u) << "run " << run;
          EXPECT_EQ(r.outcome, next.back()) << "run " << run << ": the settled move differs from its settled total";
          if (!r.outcome.newGame) {
            EXPECT_EQ(r.shown, r.outcome.score) << "run " << run << ": the display shows the stored score";
          }
          next = {r.outcome};
          storedBest = r.outcome.best;
          break;
        default: break;
      }
    }
    allowed = next;
    const char lastKind = reports.empty() ? 0 : reports.back().kind;
    inLaunch += lastKind == 0;
    beforeCommit += lastKind == 'B';
    aroundCommit += lastKind == 'S';
    betweenMoves += lastKind == 'R' || lastKind == 'L';

    game::DataJs parsed;
    std::string error;
    ASSERT_TRUE(game::ParseLevelText(SavedGame(), parsed, error)) << "run " << run << ": " << error;
    ASSERT_TRUE(NoFileSetAside(data.Path())) << "run " << run;
  }
  EXPECT_GE(restarts, kRuns / 2) << "too few kills left a launch to judge the one before";
  EXPECT_GE(beforeCommit + aroundCommit, kRuns / 6) << "too few kills landed in a move's first frames";
  EXPECT_GE(inLaunch, 1) << "no kill landed in a launch";
  RecordProperty("killed_in_launch", inLaunch);
  RecordProperty("killed_before_commit", beforeCommit);
  RecordProperty("killed_around_commit", aroundCommit);
  RecordProperty("killed_between_moves", betweenMoves);
}

}  // namespace
