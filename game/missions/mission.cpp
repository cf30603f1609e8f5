#include "game/missions/mission.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "game/board/block_spawner.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_texts.h"
#include "game/missions/reward_preview.h"
#include "sdk/localisation/mutil_language.h"

namespace game {

void Mission::OnCreate() {
  sdk::MutilLanguage::Instance().langChanged.Bind(this, [self = engine::Ref<Mission>(this)] {
    if (self) self->ShowTexts();
  });
}

void Mission::ShowTexts() {
  if (_name) _name->text = MissionName(name_);
  if (_info) _info->text = MissionInfo(id_, info_);
  if (_usertxt)
    _usertxt->text = inPool_ ? sdk::MutilLanguage::getStringWithKey("mission_unused", "UnUsed")
                             : sdk::MutilLanguage::getStringWithKey("mission_used", "Used");
}

void Mission::CreateMission(int index, int id, const std::string& name, const std::string& info, engine::Node* gift,
                            bool /*isComplete: the counter decides*/, bool isUser, bool isGet) {
  _index = index;
  id_ = id, name_ = name, info_ = info;
  ShowTexts();
  const std::optional<int> threshold = MissionThreshold(info);
  const int progress = AchievementCtrl::Progress(id);
  if (gift) ShowAsPreview(*gift, kGiftSortingOrder);
  RemoveGiftFromPool();
  const bool complete = threshold && progress >= *threshold;
  engine::Node* bar = _fill ? _fill->node()->Parent() : nullptr;
  if (complete) {
    if (_userBtn) _userBtn->node()->SetActive(true);
    if (_new) _new->SetActive(!isGet);
    if (isUser) AddGiftToPool();
    ShowUseButton(isUser);
    if (bar) bar->SetActive(false);
  } else {
    if (bar) bar->SetActive(true);
    if (_userBtn) _userBtn->node()->SetActive(false);
    if (_new) _new->SetActive(false);
    ShowProgress(progress, threshold);
  }
  PlaceGift(gift);
}

void Mission::ShowUseButton(bool inPool) {
  inPool_ = inPool;
  ShowTexts();
  if (_userBtn) _userBtn->sprite = _sprites[inPool ? 0 : 1];
}

void Mission::ShowProgress(int progress, std::optional<int> threshold) {
  if (!threshold) {  // never completes: logged when the list was loaded
    if (_fillText) _fillText->text = "--";
    if (_fill) _fill->fillAmount = 0;
    return;
  }
  if (progress < 0) engine::Log::Warning("mission progress " + std::to_string(progress) + " out of range, shown as 0%");
  // Kept within 0..100 so that a bad counter or a threshold of 0 cannot make the figure overflow.
  const double p = *threshold > 0 ? std::clamp(100.0 / *threshold * progress, 0.0, 100.0) : 0.0;
  if (_fillText) _fillText->text = std::to_string(static_cast<long long>(std::trunc(p))) + "%";
  if (_fill) _fill->fillAmount = static_cast<float>(p / 100);
}

// Takes over the gift: it ends up under _giftParent, or is destroyed when the row has no such
// parent.
void Mission::PlaceGift(engine::Node* gift) {
  if (!_giftParent) {
    if (gift) world().Destroy(gift);
    return;
  }
  // The old preview must go before the new one is attached, while child 0 is still the old one.
  if (_giftParent->ChildCount() > 0) world().Destroy(_giftParent->Child(0));
  if (!gift) return;
  gift->SetParent(_giftParent.Get(), false);
  gift->localPosition = {0, 0, 0};
  gift->localScale = {45, 45, 30};
}

void Mission::UserBlock() {
  AchievementCtrl* ctrl = _achievementCtrl.Get();
  // The cast turns a negative index into a huge one, so this single comparison rejects both ends
  // of the range.
  if (!ctrl || !ctrl->AchievementData || static_cast<std::size_t>(_index) >= ctrl->AchievementData->Count()) return;
  Achievement& a = *ctrl->AchievementData;
  const bool wasInPool = a.IsUserBlock[_index];
  a.IsUserBlock[_index] = !wasInPool;
  a.IsGet[_index] = true;
  ShowUseButton(!wasInPool);
  if (_new) _new->SetActive(false);
  ctrl->Save();
  if (wasInPool)
    RemoveGiftFromPool();
  else
    AddGiftToPool();
}

std::string Mission::GiftName() const {
  const AchievementCtrl* ctrl = _achievementCtrl.Get();
  if (!ctrl || !ctrl->AchievementData || static_cast<std::size_t>(_index) >= ctrl->AchievementData->Count()) return {};
  return ctrl->AchievementData->Gift[_index];
}

void Mission::AddGiftToPool() {
  BlockSpawner* spawner = _blockSpawner.Get();
  const std::string gift = GiftName();
  if (!spawner || gift.empty()) return;
  auto& pool = spawner->_block;
  // One copy per name: a second would add the same piece to the list twice.
  if (std::any_of(pool.begin(), pool.end(), [&](const engine::Template& t) { return t.name == gift; })) return;
  if (const engine::Template* t = world().templates.Find(AchievementCtrl::kGiftFolder + gift))
    pool.push_back(*t);
  else
    engine::Log::Error("mission reward piece \"" + gift + "\" is unknown; not added to the pool");
}

void Mission::RemoveGiftFromPool() {
  BlockSpawner* spawner = _blockSpawner.Get();
  const std::string gift = GiftName();
  // A non-empty name proves that the controller exists, because GiftName returns an empty one
  // without it. That is why _achievementCtrl is used here without its own check.
  if (!spawner || gift.empty() || _achievementCtrl->GiftHeldByOther(_index)) return;
  auto& pool = spawner->_block;
  // Only past the regular pieces: a reward never shares a regular piece's place.
  const auto first = pool.begin() + std::min<std::size_t>(pool.size(), kRegularPieces);
  // With 20 pieces in the pool only indexes 18 and 19 are searched. With 18 or fewer the range is
  // empty and nothing is removed.
  pool.erase(std::remove_if(first, pool.end(), [&](const engine::Template& t) { return t.name == gift; }), pool.end());
}

}  // namespace game
