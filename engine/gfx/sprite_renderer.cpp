/*
 * Draws the whole sprite as a rectangle with its pivot at the node's origin.
 */
#include "engine/gfx/sprite_renderer.h"

#include "engine/scene/node.h"

namespace engine {

bool SpriteRenderer::LocalBounds(Vec2& min, Vec2& max) const {
  if (!sprite) return false;
  const Vec2 size = sprite->SizeInUnits();
  // With a pivot of 0.5 and a width of 2, the left edge is at -1 and the right at 1.
  min = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
  max = {min.x + size.x, min.y + size.y};
  return true;
}

void SpriteRenderer::Collect(DrawList& list, const Camera& camera) {
  Vec2 min, max;
  if (!LocalBounds(min, max) || color.a <= 0) return;
  AddLocalRect(list, camera, *node(), min, max, sprite.get(), {0, 0}, {1, 1}, color, sortingOrder);
}

}  // namespace engine
