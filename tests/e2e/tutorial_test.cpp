// The three tutorial stages of a first run, played through the pointer, and their overlays.
#include "app/autoplay.h"
#include "app/scene/tutorial_caption.h"
#include "engine/store/files.h"
#include "engine/gfx/text_label.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;
using game::GameController;
using game::GameState;

namespace {

class Tutorial : public GameScene {
 protected:
  // A hidden label reads as an empty string, so a check against "" means that nothing is on show,
  // whatever text the label still holds.
  std::string Caption() const {
    const auto* caption = Find<app::TutorialCaption>();
    return caption->label->Visible() ? caption->label->text : "";
  }
  // Each active mask adds 1, since the bool converts to 0 or 1.
  int MasksShown() const {
    int n = 0;
    for (const auto& mask : Controller()->_masktutorials) n += mask->ActiveSelf();
    return n;
  }
  std::string SavedGame() const {
    std::string text;
    engine::Files::ReadAllText(data.Join("GamePlay.json"), text);
    return text;
  }
};

// One step is the tolerance for the timings, as a condition can only be noticed on a frame
// boundary.
constexpr double kFrame = 1.0 / 60;

TEST_F(Tutorial, AFirstRunPlaysTheThreeStagesIntoTheRealGame) {
  Launch();
  RunUntilOpen();
  ASSERT_EQ(GameController::CurrentState, GameState::Tut1);
  EXPECT_EQ(MasksShown(), 3) << "the first stage shows its masks";
  EXPECT_EQ(Caption(), "Drag the piece into the glowing row");
  const std::string firstRunRecord = SavedGame();

  struct Stage {
    int x, y;  // where the piece's first block goes
    int tutCount;
    GameState next;
    const char* level;
    int masks;
    const char* caption;
  };
  const Stage stages[] = {
      {1, 3, 2, GameState::Tut2, "Tut_2", 3, "Columns clear too: fill the glowing column"},
      {4, 2, 3, GameState::Tut3, "Tut_3", 0, "Clear a row and a column at once"},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.level);
    Drag(1, FingerOver(1, s.x, s.y));
    SecondsUntil([&] { return Preferences::GetInt("TutCount") == s.tutCount; });
    EXPECT_FALSE(Caption().empty()) << "praise while the next board is on its way";
    EXPECT_NEAR(SecondsUntil([&] { return GameController::CurrentState == s.next; }), 1.4, kFrame) << s.level;
    EXPECT_NEAR(SecondsUntil([&] { return Preferences::GetString("Level") == s.level; }), 0.1, kFrame) << s.level;
    EXPECT_EQ(MasksShown(), s.masks) << s.level;
    for (int i = 0; i < 40; ++i) world->Step();  // the board's wave
    EXPECT_EQ(Caption(), s.caption);
    EXPECT_EQ(SavedGame(), firstRunRecord) << "nothing is saved during the tutorial";
  }

  Drag(1, FingerOver(1, 3, 2));
  SecondsUntil([&] { return Preferences::GetInt("TutCount") == 4; });
  EXPECT_NEAR(SecondsUntil([&] { return GameController::CurrentState == GameState::GamePlay; }), 1.2, kFrame);
  EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
  for (int i = 0; i < 40; ++i) world->Step();
  EXPECT_EQ(Caption(), "");
  auto* spawner = Find<game::BlockSpawner>();
  EXPECT_EQ(spawner->BlockCount, 3) << "the real game draws a full tray";
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_EQ(*saved.Level, std::vector<std::int32_t>(64, 0)) << "the real game starts on an empty board";
  EXPECT_EQ(*saved.BlockPrepare, std::vector<std::int32_t>(spawner->LisBlock.begin(), spawner->LisBlock.end()));

  // The tutorial is over: further clearing moves change nothing.
  Controller()->ShowTutorial();
  for (int i = 0; i < 120; ++i) world->Step();
  EXPECT_EQ(Preferences::GetInt("TutCount"), 4);
  EXPECT_EQ(GameController::CurrentState, GameState::GamePlay);
}

// The tutorial's points are shown while it runs but belong to it: the real game starts at 0 and
// neither the best score nor the score missions ever see them.
TEST_F(Tutorial, ItsPointsStayOutOfTheRealGame) {
  struct Case {
    const char* name;
    int stagesPlayed;
    bool relaunch;
  };
  const Case cases[] = {{"played to its end", 3, false}, {"left after its first stage", 1, true}};
  const int moves[][2] = {{1, 3}, {4, 2}, {3, 2}};  // where each stage's piece goes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    Launch();
    RunUntilOpen();
    for (int i = 0; i < c.stagesPlayed; ++i) {
      Drag(1, FingerOver(1, moves[i][0], moves[i][1]));
      StepFor(0.8);
      EXPECT_GT(Find<game::ScoreManager>()->Score, 0) << "the move scored on screen";
      SecondsUntil([&] { return GameController::CurrentState == static_cast<GameState>(i + 1); });
      for (int k = 0; k < 60; ++k) world->Step();  // the next board's wave
    }
    if (c.relaunch) {
      Launch(22);
      RunUntilOpen();
    }
    ASSERT_EQ(GameController::CurrentState, GameState::GamePlay);
    const auto* scores = Find<game::ScoreManager>();
    EXPECT_EQ(scores->Score, 0);
    EXPECT_EQ(Digits(scores->_score.Get()), "0");
    EXPECT_EQ(Digits(scores->_hightscore.Get()), "0");
    for (const char* key : {"Score", "HightScore", "Mission_1"}) EXPECT_EQ(Preferences::GetInt(key), 0) << key;
  }
}

// The built-in player waits for each move to come to rest; in the tutorial, whose points are not
// stored, the end of the count-up is that rest.
TEST_F(Tutorial, TheBuiltInPlayerPlaysItThroughIntoTheRealGame) {
  FreshInstall();
  Launch();
  RunUntilOpen();
  app::Autoplay bot(*world, app::ChosenMoves(7), 5);
  for (int i = 0; i < 3000 && !bot.Finished(); ++i) world->Step();
  EXPECT_TRUE(bot.Finished()) << "stopped after " << bot.MovesPlayed() << " moves";
  EXPECT_EQ(GameController::CurrentState, GameState::GamePlay);
  EXPECT_GT(Preferences::GetInt("Score"), 0) << "the real game's moves were played and stored";
}

TEST_F(Tutorial, ASecondLaunchShowsNoTutorialOverlays) {
  Launch();
  RunUntilOpen();
  // No move was played in between, so it is the earlier launch, not finishing the stages, that
  // keeps the overlays away.
  Launch(22);
  RunUntilOpen();
  EXPECT_EQ(MasksShown(), 0);
  EXPECT_EQ(Caption(), "");
}

}  // namespace
