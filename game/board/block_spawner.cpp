#include "game/board/block_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"
#include "game/flow/prepare_button.h"

namespace game {
namespace {
// A piece shows its stars when its draw is above this.
constexpr int kStarThreshold = 40;
constexpr int kPointsPerTemplate = 50;
}  // namespace

// Overwrites slot.Block without destroying what was there, so a caller replacing a piece must
// destroy the old one first.
engine::Node* BlockSpawner::Spawn(const engine::Template& t, UI::PrepareButton& slot) {
  engine::Node* piece = world().Instantiate(t, slot.BlockParent.Get(), {0, 0, 0});
  slot.Block = piece;
  return piece;
}

void BlockSpawner::SpawnerBlock() {
  switch (GameController::CurrentState) {
    case GameState::Tut1: return SpawnTutorialPiece(12);
    case GameState::Tut2: return SpawnTutorialPiece(9);
    case GameState::Tut3: return SpawnTutorialPiece(7);
    case GameState::GamePlay:
      if (!RestoreTray()) DrawTray();
      return;
  }
}

// Leaves LisBlock, ListStarActive and BlockCount untouched, so a tutorial piece never enters the
// tray record.
void BlockSpawner::SpawnTutorialPiece(int templateIndex) {
  UI::PrepareButton* middle = _prepareButtons[1].Get();
  if (!middle || templateIndex >= TemplateCount()) {
    engine::Log::Error("tutorial piece " + std::to_string(templateIndex) + " has no slot or template");
    return;
  }
  Spawn(_block[templateIndex], *middle);
}

bool BlockSpawner::RestoreTray() {
  bool restored = false;
  for (std::size_t i = 0; i < LisBlock.size(); ++i) {
    UI::PrepareButton* slot = _prepareButtons[i].Get();
    if (LisBlock[i] < -1) {
      engine::Log::Warning("saved tray slot " + std::to_string(i) + " holds " + std::to_string(LisBlock[i]) +
                           ", not a piece; it stays empty");
      LisBlock[i] = -1;
    }
    if (LisBlock[i] < 0 || !slot) continue;  // -1: an empty slot
    if (TemplateCount() == 0) {
      engine::Log::Error("no piece template to restore tray slot " + std::to_string(i) + " with; it stays empty");
      continue;
    }
    if (LisBlock[i] >= TemplateCount()) {
      const int drawn = world().random.Range(0, TemplateCount());
      engine::Log::Warning("saved tray slot " + std::to_string(i) + " names piece " + std::to_string(LisBlock[i]) + " of " +
                           std::to_string(TemplateCount()) + "; piece " + std::to_string(drawn) + " is drawn in its place");
      LisBlock[i] = drawn;
    }
    engine::Node* piece = Spawn(_block[LisBlock[i]], *slot);
    if (auto* c = piece->GetComponent<BlockController>()) c->SetStar(ListStarActive[i] > kStarThreshold);
    ++BlockCount;
    restored = true;
  }
  return restored;
}

void BlockSpawner::DrawTray() {
  const int score = engine::Preferences::GetInt(prefs::kScore, 0);
  const int pool = std::clamp(score / kPointsPerTemplate + _countListBlock, 0, TemplateCount());
  LisBlock = {-1, -1, -1};
  ListStarActive = {-1, -1, -1};
  if (pool == 0) engine::Log::Error("no piece template to draw a tray from; the tray stays empty");
  // Counts only the pieces drawn: an empty tray waits instead of ending the game.
  BlockCount = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const int b = world().random.Range(0, pool);
    UI::PrepareButton* slot = _prepareButtons[i].Get();
    if (!slot || pool == 0) continue;
    engine::Node* piece = Spawn(_block[b], *slot);
    ListStarActive[i] = world().random.Range(0, 100);
    if (auto* c = piece->GetComponent<BlockController>()) c->SetStar(ListStarActive[i] > kStarThreshold);
    LisBlock[i] = b;
    ++BlockCount;
  }
}

void BlockSpawner::RemoveBomb() {
  for (const auto& ref : _prepareButtons) {
    UI::PrepareButton* slot = ref.Get();
    if (!slot || !slot->Block) continue;
    // A bomb whose offer was taken stays a bomb until it is used; only open offers go.
    if (auto* c = slot->Block->GetComponent<BlockController>(); c && !c->BombActive) c->IsBomb = false;
    slot->ShowGiftImg(false);
  }
}

void BlockSpawner::hideImgGift() {
  for (const auto& ref : _prepareButtons)
    if (UI::PrepareButton* slot = ref.Get(); slot && slot->Block) slot->ShowGiftImg(false);
}

void BlockSpawner::RemoveBlock() {
  for (const auto& ref : _prepareButtons)
    if (UI::PrepareButton* slot = ref.Get(); slot && slot->Block) world().Destroy(slot->Block.Get());
}

void BlockSpawner::ShowChange(UI::PrepareButton* prepareButton) {
  // Nothing is remembered unless a change is in progress and the slot holds a piece.
  if (!prepareButton || !_changeController || !_changeController->IsChange || !prepareButton->Block) return;
  if (prepareButton->ChangeObj) prepareButton->ChangeObj->SetActive(true);
  _prepareChangeButton = prepareButton;
}

void BlockSpawner::ChangeBlock(const engine::Template& block) {
  engine::Log::Info("chăng");
  UI::PrepareButton* slot = _prepareChangeButton.Get();
  if (!slot) {
    engine::Log::Warning("piece change without a chosen slot");
    return;
  }
  if (slot->Block) world().Destroy(slot->Block.Get());
  Spawn(block, *slot);
  RecordSwap(slot->PrepareCount, block);
  if (_changeController) _changeController->IsChange = false;
  if (_changeBtn) _changeBtn->SetActive(true);
  if (slot->ChangeObj) slot->ChangeObj->SetActive(false);
  _prepareChangeButton.Reset();
  StartRoutine(DelayCheckEnd());
}

// The tray record names the piece now in the slot, so the next save keeps the player's choice.
// The new piece had no star draw.
void BlockSpawner::RecordSwap(int slot, const engine::Template& block) {
  if (slot < 0 || slot >= static_cast<int>(LisBlock.size())) return;
  const auto it = std::find_if(_block.begin(), _block.end(), [&](const engine::Template& t) { return t.name == block.name; });
  if (it == _block.end()) {
    engine::Log::Warning("swapped-in piece \"" + block.name + "\" is not in the spawn list; the slot's record stays");
    return;
  }
  LisBlock[slot] = static_cast<std::int32_t>(it - _block.begin());
  ListStarActive[slot] = -1;
}

engine::Routine BlockSpawner::DelayCheckEnd() {
  co_await engine::Wait(0.2);
  _checkEndgame.Raise();
}

}  // namespace game
