#include "game/flow/change_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/clickable.h"
#include "engine/input/scroll_view.h"
#include "engine/store/preferences.h"
#include "game/board/block_spawner.h"
#include "game/flow/change_btn.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"
#include "game/flow/prepare_button.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"
#include "game/missions/rewarded_video_count.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace game {
// A lost game's tray belongs to the game-over sequence until a second chance is granted.
bool ChangeController::GameLost() const {
  const GameController* game = _gameController.Get();
  return game && game->IsGameOver();
}

int ChangeController::BankedChanges() const { return engine::Preferences::GetInt(prefs::kNumberOfBlockChanges, 0); }

// Without a button or fill image the bar reads as empty, so the banked counter alone decides.
float ChangeController::BarFill() const {
  const ChangeBtn* button = _changeBtn.Get();
  return button && button->Fill ? button->Fill->fillAmount : 0.f;
}

void ChangeController::Change() {
  // Already choosing: a second tap must not spend a second change. In the tutorial a swapped
  // piece could leave no move that completes the glowing line.
  if (IsChange || GameController::CurrentState != GameState::GamePlay || GameLost()) return;
  const bool barFull = BarFill() >= 1;
  if (BankedChanges() <= 0 && !barFull) {
    if (_rewardObjs) _rewardObjs->SetActive(true);
    return;
  }
  GetGift();
  SpendChange(barFull);
}

// The full bar goes before the banked counter.
void ChangeController::SpendChange(bool barFull) {
  ChangeBtn* button = _changeBtn.Get();
  if (barFull) {
    if (button && button->Fill) button->Fill->fillAmount = 0;
    engine::Preferences::SetFloat(prefs::kFillChangBlock, 0.f);
    return;
  }
  const int left = BankedChanges() - 1;
  engine::Preferences::SetInt(prefs::kNumberOfBlockChanges, left);
  if (button && button->ChangeCountText) button->ChangeCountText->text = std::to_string(left);
  if (left <= 0 && _bgChangeCount) _bgChangeCount->SetActive(false);
}

void ChangeController::GetGift() {
  const int changeModes = engine::Preferences::GetInt(prefs::MissionKey(kMissionChange), 0) + 1;
  engine::Preferences::SetInt(prefs::MissionKey(kMissionChange), changeModes);
  if (_achievementCtrl) _achievementCtrl->CheckMission(_achievementCtrl->MissionChange, changeModes, _missionLog.Get());
  if (ChangeBtn* button = _changeBtn.Get(); button && button->Effect) button->Effect->SetActive(false);
  IsChange = true;
  if (engine::Animation* anim = ChangebtnAnim.Get()) anim->Play("Disable");
  ShowArrow();
}

void ChangeController::ShowArrow() {
  bool any = false;
  for (std::size_t i = 0; i < _arrow.size(); ++i) {
    const UI::PrepareButton* slot = _prepareButtons[i].Get();
    if (!_arrow[i] || !slot || !slot->Block) continue;
    _arrow[i]->SetActive(true);
    any = true;
  }
  if (_hint && any) _hint->SetActive(true);
}

void ChangeController::EndChangeMode() {
  if (_rewardObjs) _rewardObjs->SetActive(false);
  if (!IsChange) return;
  IsChange = false;
  DisableArrow();
  if (node()->ActiveSelf())
    node()->SetActive(false);  // the chooser brings the change button back as it goes
  else if (engine::Animation* anim = ChangebtnAnim.Get())
    anim->Play("Enable");
}

void ChangeController::DisableArrow() {
  for (const auto& arrow : _arrow)
    if (arrow) arrow->SetActive(false);
  if (_hint) _hint->SetActive(false);
}

void ChangeController::ShowRewardChangeBlock() {
  sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  // The outcome may arrive after this scene has gone.
  auto onResult = [self = engine::Ref<ChangeController>(this)](sdk::AD_State state) {
    if (self) self->OnGiftResult(state);
  };
  if (!ads || ads->showGift(CountingRewardedVideo(world(), onResult)) != 0) {
    if (_connecBlock) _connecBlock->SetActive(true);
    return;
  }
  if (sdk::NIMhelper* nim = sdk::NIMhelper::Instance()) nim->logEvent("Ads_change_block");
}

void ChangeController::OnGiftResult(sdk::AD_State state) {
  if (state != sdk::AD_REWARD_OK) return;
  if (GameLost()) {
    engine::Log::Info("change video rewarded after the game was lost: no change mode on a lost board");
    return;
  }
  GetGift();
}

void ChangeController::OnEnable() {
  BuildChooser();
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) ads->loadGift4ThisTurn();
}

void ChangeController::BuildChooser() {
  engine::ScrollView* scroll = _scrollView.Get();
  const BlockSpawner* spawner = _blockSpawner.Get();
  if (!scroll || !_viewPort || !spawner || !_content.IsSet() || !_tab.IsSet() || !_btn.IsSet()) {
    engine::Log::Error("piece chooser is missing its scroll view, spawner or templates; not built");
    return;
  }
  scroll->SetEnabled(true);
  const std::vector<engine::Template> pieces = spawner->_block;
  // The pages stay while the pool holds the same pieces: building them costs more than the frames
  // of a whole change.
  std::vector<std::string> names;
  for (const engine::Template& t : pieces) names.push_back(t.name);
  if (_conten && names == _chooserPieces) {
    scroll->content = _conten.Get();
    scroll->SetPage(0, false);
    return;
  }
  _chooserPieces = std::move(names);
  engine::Node* content = world().Instantiate(_content, _viewPort.Get(), {0, 0, 0});
  content->SetActive(false);
  scroll->content = content;
  if (_conten) world().Destroy(_conten.Get());
  _conten = content;
  content->SetActive(true);

  const int perPage = std::max(1, _countItemInTab);
  engine::Node* page = nullptr;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (i % perPage == 0) {
      page = world().Instantiate(_tab, content, {(i / perPage) * scroll->pageWidth, 0, 0});
    }
    AddPieceButton(*page, i, i % perPage, pieces[i]);
  }
  scroll->pageCount = std::max(1, (static_cast<int>(pieces.size()) + perPage - 1) / perPage);
  scroll->SetPage(0, false);
}

void ChangeController::AddPieceButton(engine::Node& page, int index, int slotInPage, const engine::Template& piece) {
  const int columns = std::max(1, _columnsInTab);
  const int rows = (std::max(1, _countItemInTab) + columns - 1) / columns;
  const int column = slotInPage % columns, row = slotInPage / columns;
  // Centres the grid on the page. With 3 columns and 2 rows, the columns sit at -1, 0 and 1
  // spacings and the rows at +0.5 and -0.5, the first row on top.
  const engine::Vec3 at{(column - (columns - 1) / 2.f) * _btnSpacing.x, ((rows - 1) / 2.f - row) * _btnSpacing.y, 0};
  engine::Node* button = world().Instantiate(_btn, &page, at);

  engine::Node* preview = world().Instantiate(piece, button, {0, 0, 0});
  preview->localScale = {_previewScale, _previewScale, 0};
  std::vector<engine::Animation*> animations;
  preview->GetComponentsInChildren(animations, true);
  // The preview is a real piece instance, so its animations are switched off to keep it still in
  // the chooser.
  for (engine::Animation* a : animations) a->SetEnabled(false);
  std::vector<engine::SpriteRenderer*> sprites;
  preview->GetComponentsInChildren(sprites, true);
  for (engine::SpriteRenderer* s : sprites) s->sortingOrder = kPreviewSortingOrder;

  auto* click = button->GetComponent<engine::Clickable>();
  if (!click) {
    engine::Log::Error("chooser button template has no hit area; piece " + std::to_string(index) + " cannot be chosen");
    return;
  }
  // The template is looked up now, not at the tap. The spawner is held by reference and tested at
  // the tap, so a tap after it has gone does nothing.
  click->onClick.Bind(button, [spawner = _blockSpawner, swap = SwapTemplate(index, *preview, piece)] {
    engine::Log::Info("Onclock");
    if (BlockSpawner* s = spawner.Get()) s->ChangeBlock(swap);
  });
}

// The swap takes the piece's template from the resource store, by the preview's name.
engine::Template ChangeController::SwapTemplate(int index, const engine::Node& preview, const engine::Template& listed) const {
  // Cuts the name at the first bracket, so "Piece(Clone)" becomes "Piece"; a name without one is
  // kept whole.
  const std::string name = preview.name.substr(0, preview.name.find('('));
  // The folder follows from the position in the spawner's list, so the first kRegularPieces
  // entries there must be the regular pieces. Reordering the list would send lookups to the wrong
  // folder.
  const std::string path = (index < kRegularPieces ? kRegularFolder : kRewardFolder) + name;
  if (const engine::Template* found = world().templates.Find(path)) return *found;
  engine::Log::Warning("piece template \"" + path + "\" is not in the resource store; the listed piece is used");
  return listed;
}

}  // namespace game
