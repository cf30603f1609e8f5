// The game controller in the real scene: the end-of-game test after moves, the save of the board,
// the bomb offer, and the game-over sequence with its timing.
#include <array>
#include <string_view>

#include "engine/store/files.h"
#include "game/board/block_controller.h"
#include "game/board/block_obj.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/second_chance_controller.h"
#include "sdk/ads/ads_helper.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;
using game::GameController;

namespace {

class GameFlow : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    SetVideoFill(0);
  }
  void TearDown() override {
    GameScene::TearDown();
    for (adnet::Network* n : StandInNetworks()) n->Reset();
  }

  void LoadRewardedVideo() {
    sdk::AdsHelper::Instance()->loadGift4ThisTurn();
    world->Step();
  }

  void Play(const Cells& cells, std::vector<int> tray, std::uint64_t seed = 11) {
    LaunchSavedGame(cells, std::move(tray), {0, 0, 0}, seed);
    RunUntilOpen();
  }

  bool SweepRunning() const { return Controller()->_panel->ActiveSelf(); }

  // Grey covers laid over the board's blocks so far.
  int Covers() const {
    int n = 0;
    for (const auto& column : Grid()->BlockObjs)
      for (const auto& block : column)
        if (block)
          for (std::size_t i = 0; i < block->ChildCount(); ++i) n += block->Child(i)->name == "GreyCover(Clone)";
    return n;
  }

  engine::LogCapture log;
};

// Every row full but the bottom one's first `free` cells: a single block on (0, 0) completes
// column 0 when the row keeps another gap.
Cells FullBoardWithGapsInRow0(int free) {
  Cells cells = Board({"########", "########", "########", "########", "########", "########", "########", "########"});
  std::erase_if(cells, [free](const auto& c) { return c.first.second == 0 && c.first.first < free; });
  return cells;
}

constexpr double kFrame = 1.0 / 60;

TEST_F(GameFlow, APieceFitsWithItsLastBlockInColumnOrRowSevenButNeverBeyond) {
  struct Case {
    const char* name;
    std::array<std::string_view, 8> rows;
    int piece;
    int fits;
  };
  const Case cases[] = {
      {"five across, room up to column 7",
       {"########", "########", "########", "########", "########", "########", "########", "###....."},
       kFiveInARow,
       1},
      {"five across, four cells at the right edge",
       {"########", "########", "########", "########", "########", "########", "########", "####...."},
       kFiveInARow,
       0},
      {"three up, room up to row 7",
       {".#######", ".#######", ".#######", "########", "########", "########", "########", "########"},
       kThreeTall,
       1},
      {"three up, two cells at the top edge",
       {".#######", ".#######", "########", "########", "########", "########", "########", "########"},
       kThreeTall,
       0},
  };
  for (const Case& c : cases) {
    Play(Board(c.rows), {c.piece, -1, -1});
    EXPECT_EQ(Controller()->CanEndGame()[0], c.fits) << c.name;
    EXPECT_EQ(log.Count("No gameOver"), static_cast<std::size_t>(c.fits)) << c.name;
    EXPECT_EQ(log.Count("gameOver"), static_cast<std::size_t>(1 - c.fits)) << c.name;
    log.Clear();
  }
}

// The snapshot writes a plain block as 10 + colour and a star block with a code that the board
// builder reads back as a star block of the same colour.
TEST_F(GameFlow, TheSavedBoardReloadsEveryBlockWithItsColourAndStar) {
  Play(Board({"........", "..3.....", "........", "........", "........", "........", "....*...", "........"}),
       {kSingle, -1, -1});
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_EQ((*saved.Level)[game::LevelIndex(2, 6)], 13);
  EXPECT_EQ((*saved.Level)[game::LevelIndex(0, 0)], 0);
  const int star = (*saved.Level)[game::LevelIndex(4, 1)];
  EXPECT_TRUE(star >= 99 && star % 10 == 3) << star;

  Launch(12);
  RunUntilOpen();
  const game::BlockObj* reloaded = Grid()->BlockScripts[4][1].Get();
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(reloaded->Model.IsStar);
  EXPECT_EQ(reloaded->Model.BlockColor, 3);
  EXPECT_FALSE(Grid()->BlockScripts[2][6]->Model.IsStar);
  EXPECT_EQ(Grid()->BlockScripts[2][6]->Model.BlockColor, 3);
}

TEST_F(GameFlow, AMoveThatLeavesAFitSavesTheBoardAndTrayAndOpensTheTray) {
  Cells cells = FullBoardWithGapsInRow0(3);
  std::erase_if(cells, [](const auto& cell) { return cell.first == std::pair{2, 1}; });  // column 2 stays open
  Play(cells, {kSingle, kSingle, -1});
  Drag(0, FingerOver(0, 2, 0));
  SecondsUntil([&] { return log.Contains("No gameOver") && Find<game::BlockSpawner>()->LisBlock[0] == -1; });
  for (int i = 0; i < 20; ++i) world->Step();
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_NE((*saved.Level)[game::LevelIndex(2, 0)], 0) << "the placed block is saved";
  EXPECT_EQ((*saved.Level)[game::LevelIndex(0, 0)], 0);
  EXPECT_EQ((*saved.BlockPrepare)[0], -1) << "the used slot is saved empty";
  EXPECT_EQ((*saved.BlockPrepare)[1], kSingle);
  EXPECT_EQ(log.Count("gameOver"), 0u);
}

// Slot order decides the offer: only a non-fitting bomb piece before the first fitting one gets
// the gift badge, on half of the checks, and only when a rewarded video is ready.
TEST_F(GameFlow, TheGiftBadgeFollowsSlotOrderTheDrawAndTheRewardedVideo) {
  struct Case {
    const char* name;
    std::vector<int> tray;
    bool videoReady;
    bool badgeSometimes;
  };
  const Case cases[] = {
      {"bomb piece after the fitting one", {kSingle, -1, kSquare3}, true, false},
      {"bomb piece before the fitting one, video ready", {kSquare3, -1, kSingle}, true, true},
      {"bomb piece before the fitting one, no video", {kSquare3, -1, kSingle}, false, false},
  };
  const Cells board = Board({".#######", "########", "########", "########", "########", "########", "########", "#######."});
  for (const Case& c : cases) {
    SetVideoFill(c.videoReady ? 100 : 0);
    Play(board, c.tray);
    LoadRewardedVideo();
    ASSERT_EQ(sdk::AdsHelper::Instance()->isGift4Show(), c.videoReady) << c.name;
    auto* spawner = Find<game::BlockSpawner>();
    const int bombSlot = c.tray[0] == kSquare3 ? 0 : 2;
    int badges = 0;
    constexpr int kChecks = 40;
    for (int i = 0; i < kChecks; ++i) {
      spawner->RemoveBomb();
      Controller()->CheckEndGame();
      const bool badge = Slot(bombSlot)->obj->ActiveSelf();
      badges += badge;
      EXPECT_EQ(Slot(bombSlot)->Block->GetComponent<game::BlockController>()->IsBomb, badge) << c.name;
      EXPECT_FALSE(Slot(2 - bombSlot)->obj->ActiveSelf()) << c.name;
    }
    if (c.badgeSometimes) {
      EXPECT_GT(badges, kChecks / 4) << c.name;
      EXPECT_LT(badges, kChecks * 3 / 4) << c.name;
    } else {
      EXPECT_EQ(badges, 0) << c.name;
    }
  }
}

// After a move no piece fits: the game-over routine starts 1 s later when the move cleared a line,
// at once otherwise, and waits 0.5 s more before the sweep (no rewarded video here).
TEST_F(GameFlow, GameOverWaitsLongerAfterAClearingMove) {
  struct Case {
    const char* name;
    int gapsInRow0;
    double seconds;
  };
  const Case cases[] = {{"the single completes column 0", 2, 1.5}, {"a plain move", 3, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cells cells = FullBoardWithGapsInRow0(c.gapsInRow0);
    if (c.gapsInRow0 == 3) std::erase_if(cells, [](const auto& cell) { return cell.first == std::pair{0, 1}; });
    Play(cells, {kSingle, kSquare3, kSquare3});
    Preferences::SetInt("Score", 40);
    Drag(0, FingerOver(0, 0, 0));
    SecondsUntil([&] { return log.Count("gameOver") == 1; });
    EXPECT_NEAR(SecondsUntil([&] { return SweepRunning(); }), c.seconds, 2 * kFrame) << c.name;
    EXPECT_EQ(GameController::_isSecondChance, true) << "no video: the second chance stays unused";
    log.Clear();
  }
}

// The move that loses the game still clears a line: its points count, and their late count-up
// does not store a score over the reset one.
TEST_F(GameFlow, TheLosingMovesLinePointsAreBankedAndNotStoredAfterTheReset) {
  Play(FullBoardWithGapsInRow0(2), {kSingle, kSquare3, kSquare3});
  Preferences::SetInt("Score", 40);
  Preferences::SetInt("HightScore", 0);
  Drag(0, FingerOver(0, 0, 0));
  SecondsUntil([&] { return log.Count("gameOver") == 1; });
  EXPECT_EQ(Preferences::GetInt("HightScore"), 40 + 1 + 10) << "banked with the line points";
  SecondsUntil([&] { return SweepRunning(); });
  EXPECT_EQ(Preferences::GetInt("Score", -1), 0);
  EXPECT_EQ(game::GridManager::LoadLevelData("GamePlay").Score, 0);
}

TEST_F(GameFlow, TheLostGameResetsTheSavedGameAndEndsOnTheGameOverPanel) {
  Preferences::Open(data.Join("prefs.db"));
  Preferences::SetFloat("FillChangBlock", 0.6f);
  Preferences::SetInt("NumberOfBlockChanges", 2);
  Preferences::SetInt("Score", 120);
  Preferences::SetInt("HightScore", 100);
  Play(FullBoardWithGapsInRow0(3), {kSquare3, kSquare3, -1});  // lost as it is built
  ASSERT_EQ(log.Count("gameOver"), 1u);
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_EQ(*saved.Level, std::vector<std::int32_t>(64, 0));
  EXPECT_EQ(*saved.BlockPrepare, (std::vector<std::int32_t>{-1, -1, -1}));
  EXPECT_EQ(*saved.ListStarActive, (std::vector<std::int32_t>{-1, -1, -1}));
  EXPECT_EQ(Preferences::GetFloat("FillChangBlock", -1), 0.0f);
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges", -1), 0);
  EXPECT_EQ(Preferences::GetInt("HightScore"), 120);
  EXPECT_EQ(Preferences::GetInt("Score", -1), 0);

  SecondsUntil([&] { return !SweepRunning() && Covers() > 0; });
  EXPECT_EQ(Covers(), BlocksOnBoard()) << "every block is greyed once";
  EXPECT_FALSE(Slot(0)->Block) << "the tray pieces are gone";
  ASSERT_TRUE(Controller()->_gameOver);
  EXPECT_TRUE(Controller()->_gameOver->ActiveSelf());
}

// The covers come one per frame, top row first; the panel follows 0.5 s after the last.
TEST_F(GameFlow, TheSweepTakesOneFramePerBlockThenHalfASecond) {
  // Columns 2 and 5 full: no three free columns side by side for the 3 x 3 pieces.
  Play(Board({"..#..#..", "..#..#..", "..#..#..", "..#..#..", "..#..#..", "..#..#..", "..#..#..", "..#..#.."}),
       {kSquare3, kSquare3, kSquare3});
  SecondsUntil([&] { return SweepRunning(); });
  const int n = BlocksOnBoard();
  ASSERT_EQ(n, 16);
  // The first cover is laid at the end of the frame on which the sweep started.
  EXPECT_EQ(Covers(), 1);
  EXPECT_TRUE(Grid()->BlockObjs[2][7]->ChildCount() > 0) << "top row, leftmost block first";
  for (int k = 2; k <= n; ++k) {
    world->Step();
    EXPECT_EQ(Covers(), k);
  }
  EXPECT_NEAR(SecondsUntil([&] { return !SweepRunning(); }), 0.5, kFrame);
}

// Two notifications close together after the losing move: the second test finds the game-over
// sequence under way and stands aside, so the game ends once.
TEST_F(GameFlow, ASecondEndOfGameTestDuringTheGameOverDoesNotEndTheGameAgain) {
  Play(FullBoardWithGapsInRow0(2), {kSingle, kSquare3, kSquare3});
  Drag(0, FingerOver(0, 0, 0));
  SecondsUntil([&] { return log.Count("gameOver") == 1; });
  Controller()->CheckEndGame();  // in the same frame
  world->Step();
  Find<game::BlockSpawner>()->_checkEndgame.Raise();  // the spawner's notification, a frame later
  SecondsUntil([&] { return SweepRunning(); });
  Controller()->CheckEndGame();  // and one during the sweep
  SecondsUntil([&] { return !SweepRunning(); });
  for (int i = 0; i < 60; ++i) world->Step();
  EXPECT_EQ(log.Count("gameOver"), 1u);
  EXPECT_EQ(Covers(), BlocksOnBoard()) << "one sweep, one cover per block";
  EXPECT_FALSE(SweepRunning());
}

// The second chance is offered once per game: after its clearing the next game over goes
// straight to the sweep.
TEST_F(GameFlow, ASecondGameOverInOneGameGoesStraightToTheSweep) {
  SetVideoFill(100);
  // Full but for gaps in the bottom row: the five-high pieces fit nowhere, before or after the
  // clearing of a 5 x 4 block, which stays above row 1.
  Play(Board({"########", "########", "########", "########", "########", "########", "########", ".##.###."}),
       {kFiveTall, kFiveTall, kFiveTall});
  LoadRewardedVideo();
  ASSERT_EQ(log.Count("gameOver"), 1u);
  SecondsUntil([&] { return !GameController::_isSecondChance; });
  EXPECT_FALSE(SweepRunning()) << "the second chance is offered instead";
  if (Controller()->_secondChanePanel) {
    EXPECT_TRUE(Controller()->_secondChanePanel->ActiveSelf());
  }

  // The reward was granted: the second chance clears its block and asks for the test again.
  auto* second = Find<game::SecondChanceController>();
  ASSERT_TRUE(second);
  second->StartRoutine(second->CrashBlockSecondChance());
  SecondsUntil([&] { return log.Count("gameOver") == 2; });
  EXPECT_NEAR(SecondsUntil([&] { return SweepRunning(); }), 0.5, 2 * kFrame);
}

TEST_F(GameFlow, ALaterLaunchInTheTutorialStagesPlaysTheRealGame) {
  Launch();
  RunUntilOpen();
  Preferences::SetInt("TutCount", 2);
  Launch(22);
  RunUntilOpen();
  EXPECT_EQ(GameController::CurrentState, game::GameState::GamePlay);
  EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
  for (const auto& mask : Controller()->_masktutorials) EXPECT_FALSE(mask->ActiveSelf());
  // A clearing move during play only counts the stage on.
  Controller()->ShowTutorial();
  for (int i = 0; i < 120; ++i) world->Step();
  EXPECT_EQ(Preferences::GetInt("TutCount"), 3);
  EXPECT_EQ(GameController::CurrentState, game::GameState::GamePlay);
  EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
}

}  // namespace
