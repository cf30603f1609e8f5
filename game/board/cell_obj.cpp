#include "game/board/cell_obj.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/board/block_obj.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/score_manager.h"

namespace game {

void CellObj::CreateCell(int x, int y) { Model.CellPossiton = {static_cast<float>(x), static_cast<float>(y)}; }

void CellObj::ShowHelp(bool active) {
  if (_helpObj) _helpObj->SetActive(active);
}

// Also clears CrashX and CrashY, the marks CrashBblok leaves on the first cell of a line, which
// HideHint does not touch.
void CellObj::ResetCell() {
  CrashY = HintActive = CheckX = CheckY = CrashX = false;
  if (_crashEffect) _crashEffect->SetActive(false);
}

namespace {

void SetScale(engine::Node* node, float s) {
  if (node) node->localScale = {s, s, s};
}

// Most restores find the sprite already shown: no count of its owners to change then.
void Show(BlockObj* block, const engine::SpritePtr& sprite) {
  engine::SpriteRenderer* renderer = block ? block->SpriteRender.Get() : nullptr;
  if (renderer && renderer->sprite != sprite) renderer->sprite = sprite;
}

}  // namespace

BlockObj* CellObj::BlockOnCell(int x, int y) const {
  const GridData* grid = _gridData.Get();
  const engine::Node* cell = grid ? grid->CellObjs[x][y].Get() : nullptr;
  if (!cell || cell->ChildCount() <= kOwnChildren) return nullptr;
  const engine::Node* onCell = cell->Child(kOwnChildren);
  // The board's record of the block there, when it is this one, spares a search of its components.
  if (BlockObj* known = grid->BlockScripts[x][y].Get(); known && known->node() == onCell) return known;
  return onCell->GetComponent<BlockObj>();
}

void CellObj::ShowHint(BlockObj* block) {
  if (block && _hintSprite) _hintSprite->sprite = block->Sprite;
  if (_hintSprite) _hintSprite->node()->SetActive(true);
  HintActive = true;
  if (GridData* grid = _gridData.Get()) grid->MarkHintShown(X(), Y());  // the line test below too
  if (!block) return;
  if (!block->Model.IsBomb) return CheckblockInCell(block);
  // The board block under a bomb is previewed as destroyed.
  if (BlockObj* onCell = BlockOnCell(X(), Y())) Preview(X(), Y(), *onCell, block->Sprite);
}

void CellObj::Preview(int x, int y, BlockObj& onCell, const engine::SpritePtr& sprite) {
  Show(&onCell, sprite);
  if (sprite != onCell.Sprite) _gridData->MarkStale(x, y);
}

void CellObj::HideHint(engine::Node* block) {
  ClearHint(block);
  RestoreLine(false);
  RestoreLine(true);
}

void CellObj::ClearHint(engine::Node* block) {
  if (_hintSprite) _hintSprite->node()->SetActive(false);
  CheckY = HintActive = CheckX = false;
  if (GridData* grid = _gridData.Get()) grid->MarkHintHidden(X(), Y());
  SetScale(block, kDraggedScale);
}

void CellObj::CheckblockInCell(BlockObj* block) {
  if (!block) {
    engine::Log::Warning("CheckblockInCell without a dragged block; no line preview");
    return;
  }
  CheckY = LineComplete(false);
  if (CheckY) PreviewLine(false, block);
  CheckX = LineComplete(true);
  if (CheckX) PreviewLine(true, block);
  // PreviewLine enlarges the dragged block to 0.738; with no complete line it goes back to 0.65,
  // so the size tells the player whether a line would clear.
  if (!CheckX && !CheckY) SetScale(block->node(), kDraggedScale);
}

// A cell counts towards a line when it holds a block or shows a hint.
bool CellObj::LineComplete(bool column) const {
  const GridData* grid = _gridData.Get();
  if (!grid) return false;
  for (int i = 0; i < kBoardSize; ++i) {
    auto [x, y] = LineCell(column, i);
    const CellObj* cell = grid->CellScripts[x][y].Get();
    // An entry emptied by FreeLine is a gap at once, even while its block is still visible and
    // waiting for the sweep.
    if (!grid->BlockObjs[x][y] && !(cell && cell->HintActive)) return false;
  }
  return true;
}

void CellObj::PreviewLine(bool column, BlockObj* dragged) {
  const engine::SpritePtr star = dragged->GetSprite(true);
  const engine::SpritePtr plain = dragged->GetSprite(false);
  SetScale(dragged->node(), kCompletingScale);
  for (int i = 0; i < kBoardSize; ++i) {
    auto [x, y] = LineCell(column, i);
    if (BlockObj* b = BlockOnCell(x, y)) Preview(x, y, *b, b->Model.IsStar ? star : plain);
  }
}

void CellObj::RestoreLine(bool column) {
  for (int i = 0; i < kBoardSize; ++i) {
    auto [x, y] = LineCell(column, i);
    if (BlockObj* b = BlockOnCell(x, y)) Show(b, b->Sprite);
  }
  if (GridData* grid = _gridData.Get()) grid->MarkRestored(column, column ? X() : Y());
}

void CellObj::CrashBblok(bool isbomb) {
  if (_hintSprite) _hintSprite->node()->SetActive(false);
  HintActive = false;
  GridData* grid = _gridData.Get();
  if (!grid) return;
  const int x = X(), y = Y();
  if (BlockObj* b = grid->BlockScripts[x][y].Get()) {
    Color = b->EffectColor.par_color;
    _material = b->EffectColor.par_mat;
    if (isbomb) {
      PlayEffect(x, y);
      b->PlayEffect();
      // The bombed block leaves the board at once, as a cleared line does, so the end-of-game
      // test after this drop sees the cell free.
      grid->BlockObjs[x][y] = nullptr;
      return;
    }
  }
  // The column goes first, so a star at a crossing is counted by the column.
  if (CheckX) {
    GameController::IsCrash = true;
    if (CellObj* head = grid->CellScripts[x][0].Get()) head->CrashX = true;
    StartRoutine(CrashLeft(y));
    StartRoutine(CrashRight(y));
  }
  if (CheckY) {
    GameController::IsCrash = true;
    if (CellObj* head = grid->CellScripts[0][y].Get()) head->CrashY = true;
    StartRoutine(CrashUp(x));
    StartRoutine(CrashDown(x));
  }
}

engine::Routine CellObj::CrashLeft(int index) { return Sweep(true, index, +1); }
engine::Routine CellObj::CrashRight(int index) { return Sweep(true, index, -1); }
engine::Routine CellObj::CrashUp(int index) { return Sweep(false, index, +1); }
engine::Routine CellObj::CrashDown(int index) { return Sweep(false, index, -1); }

engine::Routine CellObj::Sweep(bool column, int index, int step) {
  // The blocks of the line now: a block put on a freed cell while the sweep runs is not swept.
  std::array<engine::Ref<BlockObj>, kBoardSize> line;
  for (int i = 0; _gridData && i < kBoardSize; ++i) {
    auto [x, y] = LineCell(column, i);
    // Read from BlockScripts, since the opposite sweep or a crossing column may already have
    // emptied BlockObjs through FreeLine.
    line[i] = _gridData->BlockScripts[x][y];
  }
  FreeLine(column);
  co_await engine::Wait(kSweepStep);
  // Starting at index 3 with step +1, cells 3, 4 and 5 go off about 0.075, 0.15 and 0.225 seconds
  // after the start.
  for (int i = index; i >= 0 && i < kBoardSize; i += step) {
    if (i != index) co_await engine::Wait(kSweepStep);
    if (!_gridData) co_return;
    auto [x, y] = LineCell(column, i);
    PlayEffect(x, y);
    // The reference may be empty by now if a crossing sweep has already destroyed the block.
    if (BlockObj* b = line[i].Get()) b->PlayEffect();
  }
}

// The whole line is free at once for every other test; its stars fly off and are counted.
void CellObj::FreeLine(bool column) {
  GridData* grid = _gridData.Get();
  if (!grid) return;
  for (int i = 0; i < kBoardSize; ++i) {
    auto [x, y] = LineCell(column, i);
    engine::Node* blockNode = grid->BlockObjs[x][y].Get();
    if (!blockNode) continue;
    if (BlockObj* b = grid->BlockScripts[x][y].Get(); b && b->Model.IsStar) {
      ++ScoreManager::StarCrashCount;
      b->Model.IsStar = false;
      const engine::Vec3 at = blockNode->WorldPosition();
      LaunchStar({at.x, at.y, 0});
    }
    // With the entry empty, the opposite sweep and a crossing line skip this cell, so a star is
    // counted once.
    grid->BlockObjs[x][y] = nullptr;
  }
}

void CellObj::LaunchStar(engine::Vec3 at) {
  const GridManager* builder = _gridManager.Get();
  const engine::Template* star = builder && !builder->_starObj.name.empty() ? &builder->_starObj : nullptr;
  if (!star) {
    if (!starTemplateMissingLogged_) engine::Log::Warning("template \"Star\" is missing; stars are counted but not shown");
    starTemplateMissingLogged_ = true;
    return;
  }
  world().Instantiate(*star, nullptr, at);
}

void CellObj::PlayEffect(int x, int y) { PlayEffect(x, y, _material, Color); }

// The effect node belongs to the cell at (x, y), while material and colour come from the caller:
// the material goes to the outer particles and the colour to the inner ones.
void CellObj::PlayEffect(int x, int y, const engine::Material& material, engine::Color color) {
  const GridData* grid = _gridData.Get();
  const CellObj* cell = grid ? grid->CellScripts[x][y].Get() : nullptr;
  engine::Node* effect = cell ? cell->_crashEffect.Get() : nullptr;
  if (!effect) return;
  effect->SetActive(true);
  auto* particles = effect->GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  particles->material = material;
  auto* inner = effect->ChildCount() > 0 ? effect->Child(0)->GetComponent<engine::ParticleSystem>() : nullptr;
  if (inner) inner->startColor = color;
  particles->Play();
  if (inner) inner->Play();
}

}  // namespace game
