#include "app/autoplay_game_view.h"

#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"
#include "game/flow/prepare_button.h"
#include "game/flow/score_manager.h"

namespace app {
namespace {

template <class T>
void Find(const engine::World& world, engine::Ref<T>& ref) {
  // A reference that still points to an object is kept, so the world is searched only for those
  // that are empty.
  if (!ref) ref = world.FindObject<T>(true);
}

bool LineFlagsPending(const game::GridData& grid) {
  for (const auto& column : grid.CellScripts)
    for (const auto& ref : column)
      if (const game::CellObj* c = ref.Get(); c && (c->CheckX || c->CheckY || c->CrashX || c->CrashY)) return true;
  return false;
}

}  // namespace

bool GameView::Bind() {
  Find(world_, grid_);
  Find(world_, spawner_);
  Find(world_, drag_);
  Find(world_, score_);
  // The score object is not required: AtRest skips its score test and Score reads the stored value
  // without it.
  return grid_ && spawner_ && drag_;
}

bool GameView::AtRest() const {
  const game::BlockMoveController* drag = drag_.Get();
  if (!drag || !grid_ || game::BlockMoveController::IsInitGame || game::GameController::IsCrash) return false;
  if (!drag->_isTouch || !drag->_clickDown || drag->_blockClick) return false;
  if (drag->_changeController && drag->_changeController->IsChange) return false;
  if (!BoardBuilt() || Tray().empty() || LineFlagsPending(*grid_)) return false;
  if (!score_) return true;
  // The tutorial's points are never stored: there the end of the count-up is the rest.
  if (game::GameController::InTutorialLevel()) return !score_->CountingUp();
  return score_->Score == engine::Preferences::GetInt(game::prefs::kScore, 0);
}

bool GameView::BoardBuilt() const {
  if (!grid_) return false;
  for (const auto& column : grid_->CellScripts)
    for (const auto& cell : column)
      if (!cell) return false;
  return true;
}

bool GameView::Tutorial() const { return game::GameController::InTutorialLevel(); }

BoardModel GameView::Board() const {
  BoardModel board;
  // Without a grid each cell is reported free, so a caller should look at BoardBuilt first, as
  // NoPieceFits does.
  if (!grid_) return board;
  for (int x = 0; x < game::kBoardSize; ++x)
    for (int y = 0; y < game::kBoardSize; ++y) {
      const game::CellObj* cell = grid_->CellScripts[x][y].Get();
      // A cell that is missing or does not accept blocks counts as filled, so the bot plans no
      // move onto it.
      if (grid_->BlockObjs[x][y] || !cell || !cell->Model.AcceptsBlocks()) board.Fill(x, y);
    }
  return board;
}

std::vector<TrayPiece> GameView::Tray() const {
  std::vector<TrayPiece> tray;
  for (int slot = 0; slot < game::kTraySlots; ++slot) {
    engine::Node* piece = PieceIn(slot);
    if (!piece || piece->Parent() != SlotParent(slot)) continue;  // held, or on its way back
    const auto* c = piece->GetComponent<game::BlockController>();
    if (!c || c->IsBomb || c->BombActive) continue;
    // Slots can be left out, so an entry's index is not its slot; the slot number travels with the
    // shape.
    if (auto shape = PieceShape::FromOffsets(c->IndexX, c->IndexY)) tray.push_back({slot, *shape});
  }
  return tray;
}

// The score on display: a lost game has stored 0 already.
int GameView::Score() const {
  const game::ScoreManager* score = score_.Get();
  return score ? score->Score : engine::Preferences::GetInt(game::prefs::kScore, 0);
}

engine::Node* GameView::PieceIn(int slot) const {
  // The slot indexes the buttons directly and must be from 0 to kTraySlots - 1. A missing spawner,
  // button or block gives null.
  const game::UI::PrepareButton* b = spawner_ ? spawner_->_prepareButtons[slot].Get() : nullptr;
  return b ? b->Block.Get() : nullptr;
}

engine::Node* GameView::SlotParent(int slot) const {
  const game::UI::PrepareButton* b = spawner_ ? spawner_->_prepareButtons[slot].Get() : nullptr;
  return b ? b->BlockParent.Get() : nullptr;
}

bool GameView::Holds(const engine::Node* piece) const { return piece && drag_ && drag_->_blockClick.Get() == piece; }

engine::Vec3 GameView::SlotWorld(int slot) const {
  const game::UI::PrepareButton* b = spawner_ ? spawner_->_prepareButtons[slot].Get() : nullptr;
  return b ? b->node()->WorldPosition() : engine::Vec3{};
}

engine::Vec3 GameView::CellWorld(int x, int y) const {
  const engine::Node* cell = grid_ ? grid_->CellObjs[x][y].Get() : nullptr;
  return cell ? cell->WorldPosition() : engine::Vec3{};
}

}  // namespace app
