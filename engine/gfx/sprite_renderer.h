#pragma once
// Draws a sprite at its node: size = the sprite's size in units times the node's world scale.
#include "engine/gfx/renderer2d.h"
#include "engine/gfx/sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer2D {
 public:
  SpritePtr sprite;

  void Collect(DrawList& list, const Camera& camera) override;
  bool LocalBounds(Vec2& min, Vec2& max) const override;
};

}  // namespace engine
