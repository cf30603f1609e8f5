#include "game/flow/change_btn.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/store/preferences.h"
#include "game/flow/preference_keys.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"

namespace game {
namespace {

constexpr float kStarsPerBar = 10;
// Stars are counted in tenths of a float bar; a sum that rounds just short of full is full.
constexpr float kFullSlack = 1e-4f;
constexpr float kLeastShare = 0.05f;  // less than half a star left over is dropped

bool IsFull(float fill) { return fill >= 1 - kFullSlack; }

}  // namespace

void ChangeBtn::OnStart() {
  float fill = engine::Preferences::GetFloat(prefs::kFillChangBlock);
  if (fill < 0 || fill > 1) {
    engine::Log::Warning("FillChangBlock " + std::to_string(fill) + " out of range, read as 0");
    fill = 0;
  }
  int count = engine::Preferences::GetInt(prefs::kNumberOfBlockChanges);
  if (count < 0) {
    engine::Log::Warning("NumberOfBlockChanges " + std::to_string(count) + " out of range, read as 0");
    count = 0;
  }
  SetFillAmount(fill);
  ShowEffect(IsFull(fill));
  ShowCount(count);
}

engine::Routine ChangeBtn::UpdateFill(float value) {
  if (!Fill) {
    engine::Log::Warning("change bar: no fill image, stars not shown");
    co_return;
  }
  const int handOvers = engine::Preferences::GetInt(prefs::MissionKey(kMissionStar)) + 1;
  engine::Preferences::SetInt(prefs::MissionKey(kMissionStar), handOvers);
  if (_achievementCtrl) _achievementCtrl->CheckMission(_achievementCtrl->MissionStar, handOvers, _missionLog.Get());
  if (IsFull(FillAmount() + value / kStarsPerBar)) {
    co_await engine::EndOfFrame();
    value -= (1 - FillAmount()) * kStarsPerBar;
    while (FillAmount() < 1) {
      SetFillAmount(IsFull(FillAmount() + kFillStep) ? 1.f : FillAmount() + kFillStep);
      co_await engine::NextFrame();
    }
    ShowEffect(true);
    co_await engine::EndOfFrame();
    engine::Preferences::SetFloat(prefs::kFillChangBlock, FillAmount());
  }
  if (value <= 0 || value / kStarsPerBar < kLeastShare) co_return;

  ShowEffect(false);
  if (IsFull(FillAmount())) {
    SetFillAmount(0);
    const int count = engine::Preferences::GetInt(prefs::kNumberOfBlockChanges) + 1;
    engine::Preferences::SetInt(prefs::kNumberOfBlockChanges, count);
    ShowCount(count);
  }
  if (IsFull(FillAmount() + value / kStarsPerBar)) {
    StartRoutine(UpdateFill(value));
    co_return;
  }
  const float target = FillAmount() + value / kStarsPerBar;
  while (FillAmount() < target) {
    SetFillAmount(std::min(target, FillAmount() + kFillStep));
    co_await engine::NextFrame();
  }
  engine::Preferences::SetFloat(prefs::kFillChangBlock, FillAmount());
}

void ChangeBtn::ResetFill() {
  StopAllRoutines();  // a fill still running would store its bar over the reset
  SetFillAmount(0);
  ShowEffect(false);
  ShowCount(0);
}

void ChangeBtn::SetFillAmount(float fill) {
  if (Fill) Fill->fillAmount = fill;
}

void ChangeBtn::ShowEffect(bool show) {
  if (Effect) Effect->SetActive(show);
}

void ChangeBtn::ShowCount(int count) {
  if (ChangeCountText) ChangeCountText->text = std::to_string(count);
  if (_bgChangeCount) _bgChangeCount->SetActive(count >= 1);
}

}  // namespace game
