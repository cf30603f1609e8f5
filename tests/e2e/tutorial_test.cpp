// The three tutorial stages of a first run, played through the pointer, and their overlays.
#include "app/scene/tutorial_caption.h"
#include "engine/store/files.h"
#include "engine/gfx/text_label.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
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
  // Taken before the first move; each stage compares the save file with this text, so any change
  // to its contents in the tutorial fails.
  const std::string firstRunRecord = SavedGame();

  // One row per move: where to drop the piece, then the count, state, level, masks and caption
  // that must follow.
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
    Drag(1, FingerOver(1, s.x, s.y));
    // The elapsed time is dropped on purpose: this only waits for the move to be counted, so that
    // the delays below are measured from that moment.
    SecondsUntil([&] { return Preferences::GetInt("TutCount") == s.tutCount; });
    EXPECT_FALSE(Caption().empty()) << "praise while the next board is on its way";
    EXPECT_NEAR(SecondsUntil([&] { return GameController::CurrentState == s.next; }), 1.4, kFrame) << s.level;
    // Measured from the state change, not from the move: the level name follows about 1.4 + 0.1 =
    // 1.5 s after the count.
    EXPECT_NEAR(SecondsUntil([&] { return Preferences::GetString("Level") == s.level; }), 0.1, kFrame) << s.level;
    EXPECT_EQ(MasksShown(), s.masks) << s.level;
    // 40 steps are about 0.67 s, after which the new caption must be on show.
    for (int i = 0; i < 40; ++i) world->Step();  // the board's wave
    EXPECT_EQ(Caption(), s.caption);
    EXPECT_EQ(SavedGame(), firstRunRecord) << "nothing is saved during the tutorial";
  }

  Drag(1, FingerOver(1, 3, 2));
  SecondsUntil([&] { return Preferences::GetInt("TutCount") == 4; });
  // The last stage leads into the real game after 1.2 s, not the 1.4 s between stages.
  EXPECT_NEAR(SecondsUntil([&] { return GameController::CurrentState == GameState::GamePlay; }), 1.2, kFrame);
  EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
  for (int i = 0; i < 40; ++i) world->Step();
  EXPECT_EQ(Caption(), "");
  auto* spawner = Find<game::BlockSpawner>();
  EXPECT_EQ(spawner->BlockCount, 3) << "the real game draws a full tray";
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_EQ(*saved.Level, std::vector<std::int32_t>(64, 0)) << "the real game starts on an empty board";
  // The saved pieces must equal the tray just drawn, so a restart would offer the same three.
  EXPECT_EQ(*saved.BlockPrepare, std::vector<std::int32_t>(spawner->LisBlock.begin(), spawner->LisBlock.end()));

  // The tutorial is over: further clearing moves change nothing.
  Controller()->ShowTutorial();
  // 120 steps are 2 s, longer than the 1.5 s a stage change takes, so a late change would still be
  // caught.
  for (int i = 0; i < 120; ++i) world->Step();
  EXPECT_EQ(Preferences::GetInt("TutCount"), 4);
  EXPECT_EQ(GameController::CurrentState, GameState::GamePlay);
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
