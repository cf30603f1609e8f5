#include <filesystem>
#include <optional>

#include "engine/store/files.h"
#include "game/board/block_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/prepare_button.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

std::string PieceName(const game::UI::PrepareButton* slot) { return slot->Block ? slot->Block->name : ""; }

TEST_F(GameScene, TheFirstRunSetsUpAndBuildsTheFirstTutorialBoard) {
  engine::LogCapture log;
  Launch();
  RunUntilOpen();
  EXPECT_EQ(Preferences::GetInt("StartRunGame"), 1);
  EXPECT_EQ(Preferences::GetInt("TutCount"), 1);
  EXPECT_EQ(Preferences::GetInt("Sounce"), 1);
  EXPECT_EQ(Preferences::GetInt("Music"), 1);
  EXPECT_EQ(Preferences::GetString("Level"), "Tut_1");
  EXPECT_EQ(game::GameController::CurrentState, game::GameState::Tut1);
  EXPECT_TRUE(engine::Files::Exists(data.Join("Tut_1.json")));
  std::string saved;
  ASSERT_TRUE(engine::Files::ReadAllText(data.Join("GamePlay.json"), saved));
  // The saved game already exists during the tutorial, as the exact text of an empty level.
  EXPECT_EQ(saved, game::WriteLevelText(game::DataJs::Empty(false)));

  auto* spawner = Find<game::BlockSpawner>();
  // Only the middle slot offers a piece.
  EXPECT_EQ(PieceName(spawner->_prepareButtons[0].Get()), "");
  EXPECT_EQ(PieceName(spawner->_prepareButtons[1].Get()), "Block_12(Clone)");
  EXPECT_EQ(PieceName(spawner->_prepareButtons[2].Get()), "");
  auto* builder = Find<game::GridManager>();
  EXPECT_TRUE(builder->_maskIntutorial->ActiveSelf());
  EXPECT_EQ(builder->_handPosition, (engine::Vec2{3, 3}));
}

// Every tutorial board is solved by its piece on the marked place, each block finishing a line.
TEST_F(GameScene, EachTutorialPieceFinishesALineWithEveryBlockAtItsMarker) {
  // The number is the piece's index in the spawner's _block list; 12 is the "Block_12" seen in the
  // first tutorial tray.
  const std::vector<std::pair<std::string, int>> stages = {{"Tut_1", 12}, {"Tut_2", 9}, {"Tut_3", 7}};
  Launch();
  auto* spawner = Find<game::BlockSpawner>();
  for (const auto& [level, piece] : stages) {
    const game::DataJs d = game::GridManager::LoadLevelData(level);
    // Made only to read the piece's block offsets, and destroyed again at the end of the round.
    engine::Node* probe = world->Instantiate(spawner->_block[piece], nullptr);
    auto* controller = probe->GetComponent<game::BlockController>();
    int solutions = 0;
    for (int ox = 0; ox < 8; ++ox)
      for (int oy = 0; oy < 8; ++oy) {
        // 0 is free, 1 a block of the level and 2 a block of the piece. The board is filled afresh
        // for each origin, so a piece that fits only in part leaves nothing behind.
        game::Board8<int> cells{};
        bool fits = true;
        for (int x = 0; x < 8; ++x)
          for (int y = 0; y < 8; ++y) cells[x][y] = (*d.Level)[game::LevelIndex(x, y)] > 0;
        for (std::size_t k = 0; k < controller->IndexX.size(); ++k) {
          const int x = controller->IndexX[k] + ox, y = controller->IndexY[k] + oy;
          // The order matters: the range tests come before the lookup, and once one block fails no
          // later one reads or marks a cell.
          fits = fits && x < 8 && y < 8 && !cells[x][y];
          if (fits) cells[x][y] = 2;
        }
        if (!fits) continue;
        // One full line is not enough: each cell marked 2 needs its own row or column full, where
        // level blocks and piece blocks count alike.
        bool everyBlockClears = true;
        for (int x = 0; x < 8; ++x)
          for (int y = 0; y < 8; ++y) {
            if (cells[x][y] != 2) continue;
            bool row = true, column = true;
            for (int i = 0; i < 8; ++i) {
              row = row && cells[i][y];
              column = column && cells[x][i];
            }
            everyBlockClears = everyBlockClears && (row || column);
          }
        // Adds 1 for a place where every block clears.
        solutions += everyBlockClears;
      }
    EXPECT_EQ(solutions, 1) << level << " has exactly one place where the piece clears with every block";
    world->Destroy(probe);
  }
}

TEST_F(GameScene, ALaterRunPlaysTheRealGameAndARestartRestoresTheBoardAndTray) {
  Launch();
  RunUntilOpen();
  Launch(22);  // second launch: straight to the real game
  // Started after the launch, so the count below covers only the lines logged while the board
  // opens.
  engine::LogCapture log;
  RunUntilOpen();
  EXPECT_EQ(game::GameController::CurrentState, game::GameState::GamePlay);
  EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
  auto* spawner = Find<game::BlockSpawner>();
  EXPECT_EQ(spawner->BlockCount, 3);
  // A copy, since the next launch replaces the scene and its spawner.
  const auto tray = spawner->LisBlock;
  for (int index : tray) EXPECT_TRUE(index >= 0 && index < 12) << "a new game draws gentle pieces";
  EXPECT_EQ(log.Count("No gameOver"), 1u);
  const game::DataJs saved = game::GridManager::LoadLevelData("GamePlay");
  EXPECT_EQ(*saved.BlockPrepare, std::vector<std::int32_t>(tray.begin(), tray.end()));

  // The seed differs from the last launch, so an equal tray comes from the saved game and not from
  // repeating the same draw.
  Launch(33);  // a restart: the same tray comes back, no new draw
  RunUntilOpen();
  // The earlier pointer belonged to the previous scene, so the spawner is looked up again.
  spawner = Find<game::BlockSpawner>();
  EXPECT_EQ(spawner->LisBlock, tray);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(PieceName(spawner->_prepareButtons[i].Get()), std::string(app::kRegularPieceNames[tray[i]]) + "(Clone)");
}

// Shipped assets whose regular piece files cannot be read: the saved game is neither crashed on
// nor lost; the tray stays empty and waits, with a log line.
TEST_F(GameScene, WithNoPieceTemplateASavedTrayLeavesItsSlotsEmptyAndTheSavedGameStands) {
  TempDir assets;
  std::filesystem::copy(BRIXEL_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::directory_iterator(assets.Join("Brixel/Block GamePlay")))
    engine::Files::WriteAllText(entry.path().string(), "not a piece");
  engine::Resources::SetRoot(assets.Path());
  engine::LogCapture log;
  LaunchSavedGame({{{2, 3}, 14}}, {4, -1, 7});
  RunUntilOpen();
  StepFor(1.0);

  EXPECT_TRUE(Find<game::BlockSpawner>()->_block.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PieceName(Slot(i)), "") << i;
  EXPECT_TRUE(log.Contains("no piece template to restore tray slot 0"));
  EXPECT_EQ(log.Count("gameOver"), 0u);
  const std::optional<game::DataJs> saved = game::GridManager::ReadLevelFile("GamePlay");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved->Level)[game::LevelIndex(2, 3)], 14);
  EXPECT_EQ(*saved->BlockPrepare, (std::vector<std::int32_t>{4, -1, 7}));
}

}  // namespace
