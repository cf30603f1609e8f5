#pragma once
// An image of the screen layer: a sprite stretched over a size in local units, with a fill amount
// (the drawn part: horizontal from the left, vertical from the bottom, or radial clockwise from the
// top).
#include "engine/gfx/renderer2d.h"
#include "engine/gfx/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class ScreenImage final : public Renderer2D {
 public:
  SpritePtr sprite;  // none: a plain rectangle of the colour
  Vec2 size{1, 1};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;

  // size = the sprite's own size in units.
  void SetNativeSize();
  void Collect(DrawList& list, const Camera& camera) override;
  bool LocalBounds(Vec2& min, Vec2& max) const override;
};

}  // namespace engine
