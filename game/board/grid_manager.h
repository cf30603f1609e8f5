#pragma once
// Builds the board from a level: replaces the board container, makes the 64 cells and the level's
// blocks in a diagonal wave from the top-left to the bottom-right corner, places the tutorial mask
// and pointer, fills the tray, then opens the board for play. Also loads and saves level files.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/animation.h"
#include "engine/scene/template.h"
#include "game/board/data_js.h"
#include "game/board/grid_data.h"

namespace game {

class BlockSpawner;
class GameController;

class GridManager : public engine::Component {
 public:
  static constexpr float kWaveStepSeconds = 0.017f;
  static constexpr engine::Vec3 kHandRest{3.83706f, -2.485183f, 0};

  engine::Ref<engine::Node> _maskIntutorial;
  engine::Ref<engine::Node> _hand;
  engine::Vec2 _handPosition;
  engine::Template _cellObj;
  engine::Template _blockObj;
  engine::Template _starObj;  // flies off a cleared star block; none: stars are counted unseen
  engine::Ref<engine::Node> _cellParent;
  engine::Ref<engine::Node> _parent;
  engine::Template _parentBlueprints;
  engine::Ref<GridData> _gridData;
  engine::Ref<GameController> _gameController;
  engine::Ref<BlockSpawner> _blockSpawner;
  std::vector<engine::SpritePtr> _cellSprites;
  Board8<int> _levelData{};

  // The level's record: the persistent copy, seeded once from the shipped text; a default empty
  // record when neither can be had.
  static DataJs LoadLevelData(const std::string& levelName);
  static void SaveLevel(const std::string& levelName, const DataJs& dataJs);
  // The persistent copy alone, read without seeding or setting aside: none when it is missing or
  // unusable (LoadLevelData deals with those when the board is built).
  static std::optional<DataJs> ReadLevelFile(const std::string& levelName);
  // The cell codes of the level named by "Level", [x][y]; hands the tray record to the spawner.
  Board8<int> GetLevelData();

  void CreateGrid();
  engine::Routine CreateCell();
  engine::Routine CreateBlock();
  void DragHand(bool check);
  engine::Routine HandTutorial(bool check);

  // The cells of wave step s (0..14), from the upper-right end of its diagonal down-left.
  static std::vector<std::pair<int, int>> WaveStep(int s);

 protected:
  void OnStart() override { CreateGrid(); }

 private:
  void BuildCell(int x, int y);
  void BuildBlock(int x, int y);
  void PlaceTutorialMarker(int code, int x, int y);
};

}  // namespace game
