#pragma once
// The game's spine: the game state and the first-run set-up, and the end-of-game test on a new
// board (which pieces fit, dimming, the save of the board).
#include <array>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/board/data_js.h"
#include "game/flow/game_state.h"

namespace game {

class BlockController;
class BlockSpawner;
class GridData;
namespace UI {
class PrepareButton;
}

class GameController : public engine::Component {
 public:
  // Process-wide: they survive a reload of the scene.
  static inline bool IsCrash = false;
  static inline bool _isSecondChance = true;
  static inline GameState CurrentState = GameState::Tut1;
  static inline float timeDelayCheckEnd = 0;

  std::vector<engine::Ref<engine::Node>> _masktutorials;
  std::array<engine::Ref<UI::PrepareButton>, 3> _prepareBlock;
  engine::Ref<GridData> _gridData;
  engine::Ref<BlockSpawner> _blockSpawner;
  engine::Signal _checkTocuch;
  engine::Signal _setNoTouch;
  int _tutCount = 0;

  engine::Routine CheckEndStart();
  std::array<int, 3> CanEndGame();
  BlockController* CheckBlockInCell(BlockController* theFirstObject) const;
  void HintBlock();
  // The board as a level record: cell codes and a copy of the tray record.
  DataJs Snapshot() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  BlockController* PieceIn(int slot) const;
  void FirstRunSetUp();
};

}  // namespace game
