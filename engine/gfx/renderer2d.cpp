#include "engine/gfx/renderer2d.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
Vec2 SpriteUv(const Sprite* s, Vec2 f) {
  if (!s || !s->texture) return f;
  const float tw = static_cast<float>(s->texture->image.width), th = static_cast<float>(s->texture->image.height);
  return {(s->rect.x + f.x * s->rect.w) / tw, (s->rect.y + (1 - f.y) * s->rect.h) / th};
}
}  // namespace

void AddLocalRect(DrawList& list, const Camera& camera, const Node& node, Vec2 min, Vec2 max, const Sprite* sprite, Vec2 uvMin,
                  Vec2 uvMax, Color color, int sortingOrder) {
  const Affine2 m = node.WorldMatrix();
  const Vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const Vec2 frac[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  Vec2 corners[4], uvs[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = camera.WorldToScreenPoint(m.Apply(local[i]));
    uvs[i] = SpriteUv(sprite, frac[i]);
  }
  list.AddQuad(sprite && sprite->texture ? sprite->texture.get() : nullptr, corners, uvs, color, sortingOrder);
}

}  // namespace engine
