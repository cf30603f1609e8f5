#include "game/board/block_obj.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/effect_controller.h"

namespace game {

void BlockObj::OnCreate() {
  SpriteRender = node()->GetComponent<engine::SpriteRenderer>();
  _animation = node()->GetComponent<engine::Animation>();
  Sprite = GetSprite();
  GetEffectColor();
}

void BlockObj::CreateBlock(int levelData, int x, int y) {
  Model.BlockPosition = {static_cast<float>(x), static_cast<float>(y)};
  if (GridData* grid = _gridData.Get()) grid->MarkStale(x, y);
  Model.BlockColor = GetColorBlock(levelData);
  // A saved block looks like the pieces of its colour: it clears in their colour too, not the
  // one colour of the board block template.
  if (const EffectController* effects = EffectController::Instance())
    if (auto entry = effects->ByBlockColor(Model.BlockColor)) EffectColor = *entry;
  if (_animation && !_animation->defaultClip.empty()) _animation->Play(_animation->defaultClip);
  if (Model.BlockColor > 0) {
    Sprite = GetSprite();
    if (SpriteRender) SpriteRender->sprite = Sprite;
  }
  if (levelData >= 99) ActiveStar();
}

void BlockObj::ActiveStar() {
  Model.IsStar = true;
  Sprite = GetSprite();
  if (SpriteRender) SpriteRender->sprite = Sprite;
}

engine::SpritePtr BlockObj::FromAtlas(const std::string& name) const {
  const GridData* grid = _gridData.Get();
  return grid && grid->BlockAtlas ? grid->BlockAtlas->Get(name) : nullptr;
}

engine::SpritePtr BlockObj::GetSprite() const { return GetSprite(Model.IsStar); }

engine::SpritePtr BlockObj::GetSprite(bool isStar) const {
  const GridData* grid = _gridData.Get();
  const engine::SpriteAtlasPtr atlas = grid ? grid->BlockAtlas : nullptr;
  if (!looks_ || looks_->atlas != atlas || looks_->color != Model.BlockColor) {
    const std::string name = "kc_" + std::to_string(Model.BlockColor);
    looks_ = Looks{atlas, Model.BlockColor, FromAtlas(name), FromAtlas(name + "_2")};
  }
  return isStar ? looks_->star : looks_->plain;
}

engine::SpritePtr BlockObj::GetSprite(const std::string& spName) const { return FromAtlas(spName + (Model.IsStar ? "_2" : "")); }

// Below 11 there is no colour, otherwise the last digit is the colour: 23 gives 3. CreateBlock
// also adds a star from 99 up, so 99 is colour 9 with sprite "kc_9_2".
int BlockObj::GetColorBlock(int levelData) { return levelData < 11 ? 0 : levelData % 10; }

void BlockObj::GetEffectColor() {
  const EffectController* effects = EffectController::Instance();
  if (!effects) return;
  if (auto entry = effects->ByNumber(_countEffect)) EffectColor = *entry;
}

void BlockObj::PutBlockDown(CellObj& cellObj) {
  node()->SetParent(cellObj.node(), true);
  StartRoutine(MoveObj());
  node()->localScale = {1, 1, 1};
  Model.BlockPosition = cellObj.Model.CellPossiton;
  if (GridData* grid = _gridData.Get()) grid->MarkStale(cellObj.X(), cellObj.Y());
  if (Model.IsBomb) PlayEffect();
}

// Glides to the cell's centre within a few frames and keeps pulling it there for the whole time.
engine::Routine BlockObj::MoveObj() {
  for (float t = kGlideSeconds; t > 0;) {
    co_await engine::EndOfFrame();
    const float dt = world().time.deltaTime;
    t -= dt;
    // A 0.02 s frame covers a fifth of the remaining way; the cap at 1 stops a slow frame from
    // overshooting.
    node()->localPosition = engine::Lerp(node()->localPosition, {0, 0, 5}, std::min(1.f, 10 * dt));
  }
}

void BlockObj::PlayEffect() {
  if (!IsCrash) return;
  if (_animation) _animation->Play("CrashAnim");
  StartRoutine(DestroyBlock());
  IsCrash = false;
}

engine::Routine BlockObj::DestroyBlock() {
  const int x = static_cast<int>(Model.BlockPosition.x), y = static_cast<int>(Model.BlockPosition.y);
  GridData* grid = _gridData.Get();
  // The entry is cleared only while it still names this block, so a newer block there keeps its
  // place.
  if (grid && x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize && grid->BlockScripts[x][y] == this)
    grid->BlockScripts[x][y] = nullptr;
  co_await engine::Wait(kDestroyDelay);
  co_await engine::EndOfFrame();
  world().Destroy(node());
}

}  // namespace game
