// The app stopped in the middle of a clearing move and launched again: until the board of the
// move is saved, the launch finds the move before it; from then on, this move with all its
// points, although its line points are stored a little later. The best score never goes down.
#include <algorithm>

#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

constexpr int kBefore = 50;

class RestartMidMove : public GameScene {
 protected:
  // Row 4 full but for cell (0, 4), a single block in slots 0 and 1, and a score of 50 that is
  // also the best: the single block in (0, 4) scores 1 + 10 and raises the best.
  void LaunchBeforeTheMove() {
    Cells row;
    for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("Score", kBefore);
    Preferences::SetInt("HightScore", kBefore);
    Preferences::Close();
    LaunchSavedGame(row, {kSingle, kSingle, -1});
    RunUntilOpen();
  }

  std::vector<std::int32_t> Board() const { return *Find<game::GameController>()->Snapshot().Level; }
  std::vector<std::int32_t> Tray() const { return *Find<game::GameController>()->Snapshot().BlockPrepare; }
};

TEST_F(RestartMidMove, ALaunchFindsTheLastSavedMoveWithItsScores) {
  struct Case {
    const char* what;
    double stopAfter;  // seconds after the drop
    bool moveSaved;
  };
  const Case cases[] = {
      {"at the drop, the block point stored", 0, false},
      {"lines counted, the best raised, the board not yet saved", 0.15, false},
      {"board saved, the line points not yet stored", 0.25, true},
  };
  for (const Case& c : cases) {
    LaunchBeforeTheMove();
    const std::vector<std::int32_t> boardBefore = Board(), trayBefore = Tray();
    Drag(0, FingerOver(0, 0, 4));
    StepFor(c.stopAfter);
    ASSERT_GT(Preferences::GetInt("Score"), kBefore) << c.what << ": the block point is stored at the drop";
    if (c.stopAfter > 0) {
      ASSERT_GT(Preferences::GetInt("HightScore"), kBefore) << c.what << ": raised by the count-up";
    }
    const std::vector<std::int32_t> boardAfter = Board(), trayAfter = Tray();
    ASSERT_NE(boardAfter, boardBefore) << c.what << ": the row is cleared at once";

    const int bestAtStop = Preferences::GetInt("HightScore");
    engine::LogCapture log;
    Launch();  // no further frame of the first run: as if it was killed
    RunUntilOpen();
    const int score = c.moveSaved ? kBefore + 1 + 10 : kBefore;
    // The score rolls back with the board; a best score once stored does not.
    const int best = std::max(score, bestAtStop);
    EXPECT_EQ(Board(), c.moveSaved ? boardAfter : boardBefore) << c.what;
    EXPECT_EQ(Tray(), c.moveSaved ? trayAfter : trayBefore) << c.what;
    EXPECT_EQ(Preferences::GetInt("Score"), score) << c.what;
    EXPECT_EQ(Preferences::GetInt("HightScore"), best) << c.what;
    const game::ScoreManager* scores = Find<game::ScoreManager>();
    EXPECT_EQ(scores->Score, score) << c.what;
    EXPECT_EQ(Digits(scores->_score.Get()), std::to_string(score)) << c.what;
    EXPECT_EQ(Digits(scores->_hightscore.Get()), std::to_string(best)) << c.what;
    EXPECT_TRUE(log.Contains(", as the saved game holds it")) << c.what;
  }
}

// A saved game from before the scores were saved with it leaves the stored scores alone.
TEST_F(RestartMidMove, ASavedGameWithoutScoresKeepsTheStoredOnes) {
  LaunchBeforeTheMove();
  EXPECT_EQ(Find<game::ScoreManager>()->Score, kBefore);
  Preferences::SetInt("Score", 70);
  Preferences::SetInt("HightScore", 80);
  engine::Files::WriteAllText(data.Join("GamePlay.json"), game::WriteLevelText(game::DataJs::Empty(true)));
  Launch();
  RunUntilOpen();
  EXPECT_EQ(Preferences::GetInt("Score"), 70);
  EXPECT_EQ(Preferences::GetInt("HightScore"), 80);
  EXPECT_EQ(Find<game::ScoreManager>()->Score, 70);
}

// Pause -> Restart in the frame in which the end-of-move save resumes: once the restart is asked
// for, nothing of the old game is written, not even in the rest of that frame.
TEST_F(RestartMidMove, ARestartFromPauseInTheFrameOfTheMovesSaveOpensAnEmptyBoardAtZero) {
  struct Case {
    const char* what;
    int row;  // where the single block goes
  };
  const Case cases[] = {
      {"a move that clears nothing: its board", 0},
      {"a move that clears row 4: its line points", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshInstall();
    LaunchBeforeTheMove();
    Drag(0, FingerOver(0, 0, c.row));
    const std::uint64_t drop = world->time.frame;
    Tap(world->FindNode("Gameplay/Content/TopPanel/PauseButton")->WorldPosition());
    const std::uint64_t saveFrame = drop + 12;  // 0.2 s after the drop
    while (world->time.frame < saveFrame - 2) world->Step();
    const engine::Ref<game::GameController> before(Find<game::GameController>());
    Tap(world->FindNode("Gameplay/Pause/Frame/Card/Restart")->WorldPosition());  // released in that frame
    ASSERT_FALSE(before) << "the scene was loaded again";

    world->Step();  // the new board's wave starts
    RunUntilOpen();
    EXPECT_EQ(Board(), std::vector<std::int32_t>(game::kLevelCells, 0));
    EXPECT_EQ(Preferences::GetInt("Score"), 0);
    EXPECT_EQ(Find<game::ScoreManager>()->Score, 0);
  }
}

}  // namespace
