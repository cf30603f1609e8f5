#pragma once
// One block: of the board, or of a piece in the tray or in the hand.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/sprite_renderer.h"
#include "game/board/block_model.h"
#include "game/flow/effect_color.h"

namespace game {

class CellObj;
class GridData;

class BlockObj final : public engine::Component {
 public:
  engine::Ref<GridData> _gridData;
  BlockModel Model;
  bool IsCrash = true;  // false once the clear effect has started, so it starts only once
  engine::Ref<engine::Node> _starObj;
  engine::Ref<engine::Node> _cell;
  engine::Ref<engine::Animation> _animation;
  engine::Ref<engine::SpriteRenderer> SpriteRender;
  engine::SpritePtr Sprite;       // its own look; previews change the renderer and restore from this
  int _countEffect = 0;           // 1..7: which effect colour
  game::EffectColor EffectColor;  // the block's effect colour

  void CreateBlock(int levelData, int x, int y);
  void ActiveStar();
  engine::SpritePtr GetSprite() const;
  engine::SpritePtr GetSprite(bool isStar) const;
  engine::SpritePtr GetSprite(const std::string& spName) const;
  static int GetColorBlock(int levelData);
  void GetEffectColor();

  // Play: the drop into a cell and the clear effect.
  void PutBlockDown(CellObj& cellObj);
  engine::Routine MoveObj();
  void PlayEffect();
  engine::Routine DestroyBlock();

  static constexpr float kGlideSeconds = 1.5f;
  static constexpr double kDestroyDelay = 0.25;

 protected:
  void OnCreate() override;

 private:
  engine::SpritePtr FromAtlas(const std::string& name) const;

  // The colour's two sprites, looked up by name once per colour and atlas: a dragged piece's line
  // preview asks for them every frame.
  struct Looks {
    engine::SpriteAtlasPtr atlas;
    std::int32_t color = 0;
    engine::SpritePtr plain, star;
  };
  mutable std::optional<Looks> looks_;
};

}  // namespace game
