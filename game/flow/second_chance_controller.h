#pragma once
// The second chance: when no tray piece fits, the player may watch a rewarded video once per game;
// watched to its end, the running score is put back and a 5 x 4 block of the board is cleared
// before the end-of-game test runs again.
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "sdk/ads/ads_base.h"

namespace game {

class GridData;
class ScoreManager;

class SecondChanceController : public engine::Component {
 public:
  static constexpr double kClearDelay = 0.25;  // after the video, before the blocks go
  static constexpr int kClearColumns = 5;
  static constexpr int kClearRows = 4;

  engine::Ref<GridData> _gridData;
  engine::Ref<ScoreManager> _scoreManager;
  engine::Signal _checkEndGame;  // the end-of-game test, once the block is cleared
  engine::Signal _actonEndGame;  // the game ends normally

  void ActionSecondChance();
  void ActionNoThask();
  engine::Routine CrashBlockSecondChance();

 protected:
  void OnStart() override;

 private:
  void OnGiftResult(sdk::AD_State state);
  void ClearCell(GridData& grid, int x, int y);
};

}  // namespace game
