#include "game/flow/second_chance_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/score_manager.h"
#include "game/missions/rewarded_video_count.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace game {

void SecondChanceController::OnStart() {
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) ads->loadGift4ThisTurn();
}

void SecondChanceController::ActionSecondChance() {
  sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  // The outcome may arrive after this scene has gone.
  auto onResult = [self = engine::Ref<SecondChanceController>(this)](sdk::AD_State state) {
    if (self) self->OnGiftResult(state);
  };
  if (!ads || ads->showGift(CountingRewardedVideo(world(), onResult)) != 0) {
    _actonEndGame.Raise();
    return;
  }
  if (sdk::NIMhelper* nim = sdk::NIMhelper::Instance()) nim->logEvent("Ads_second_change");
}

void SecondChanceController::ActionNoThask() { _actonEndGame.Raise(); }

void SecondChanceController::OnGiftResult(sdk::AD_State state) {
  if (state == sdk::AD_REWARD_FAIL) {
    _actonEndGame.Raise();
    return;
  }
  // A state that is neither fail nor OK changes nothing: no signal is raised and no score
  // restored.
  if (state != sdk::AD_REWARD_OK) return;
  // The game-over branch has already banked the score and stored 0; this is the running score.
  if (ScoreManager* score = _scoreManager.Get())
    score->ResumeGame();
  else
    engine::Log::Error("second chance without a score manager: the score is not restored");
  StartRoutine(CrashBlockSecondChance());
}

engine::Routine SecondChanceController::CrashBlockSecondChance() {
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) {
    ads->showBanner();
    ads->hideNative();
  }
  co_await engine::Wait(kClearDelay);
  // Left column 0..2, top row 5..7: the block always lies inside columns 0-6 and rows 2-7.
  const int a = world().random.Range(0, 3);
  const int b = world().random.Range(5, 8);
  if (GridData* grid = _gridData.Get()) {
    // With a = 2 and b = 5 this clears columns 2 to 6 and rows 5 down to 2.
    for (int y = b; y > b - kClearRows; --y)
      for (int x = a; x < a + kClearColumns; ++x) ClearCell(*grid, x, y);
  } else {
    engine::Log::Error("second chance without a board: nothing to clear");
  }
  _checkEndGame.Raise();
}

void SecondChanceController::ClearCell(GridData& grid, int x, int y) {
  if (grid.BlockObjs[x][y]) grid.BlockObjs[x][y] = nullptr;
  // The block script is looked up apart from the BlockObjs entry just nulled; a cell without one
  // plays no effect.
  BlockObj* block = grid.BlockScripts[x][y].Get();
  if (!block) return;
  if (CellObj* cell = grid.CellScripts[x][y].Get())
    cell->PlayEffect(x, y, block->EffectColor.par_mat, block->EffectColor.par_color);
  block->PlayEffect();
}

}  // namespace game
