#include "game/board/block_obj.h"

#include "engine/core/world.h"
#include "game/board/grid_data.h"
#include "game/flow/effect_controller.h"

namespace game {

void BlockObj::OnCreate() {
  SpriteRender = node()->GetComponent<engine::SpriteRenderer>();
  _gridData = world().FindObject<GridData>();
  _animation = node()->GetComponent<engine::Animation>();
  Sprite = GetSprite();
  GetEffectColor();
}

void BlockObj::CreateBlock(int levelData, int x, int y) {
  Model.BlockPosition = {static_cast<float>(x), static_cast<float>(y)};
  Model.BlockColor = GetColorBlock(levelData);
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
  return FromAtlas("kc_" + std::to_string(Model.BlockColor) + (isStar ? "_2" : ""));
}

engine::SpritePtr BlockObj::GetSprite(const std::string& spName) const {
  return FromAtlas(spName + (Model.IsStar ? "_2" : ""));
}

int BlockObj::GetColorBlock(int levelData) { return levelData < 11 ? 0 : levelData % 10; }

void BlockObj::GetEffectColor() {
  const EffectController* effects = EffectController::Instance();
  if (!effects) return;
  if (auto entry = effects->ByNumber(_countEffect)) EffectColor = *entry;
}

}  // namespace game
