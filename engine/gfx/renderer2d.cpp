#include "engine/gfx/renderer2d.h"

#include <algorithm>
#include <cmath>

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

// The whole pixels of a quad whose edges run along the screen's axes (corners bottom-left,
// bottom-right, top-right, top-left, showing the sprite's fractions fracMin..fracMax, y up) that
// show only wholly opaque pixels of the sprite, or of a plain colour: the sprite's opaque part
// less half a pixel all round, which filtering mixes with its neighbours.
PixelRect OpaquePixels(const Vec2 c[4], Vec2 fracMin, Vec2 fracMax, const Sprite* sprite, Color color) {
  if (color.a < 1 || c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return {};
  if (fracMax.x <= fracMin.x || fracMax.y <= fracMin.y) return {};
  Vec2 low = fracMin, high = fracMax;
  if (sprite && sprite->texture) {
    const RectI& o = sprite->opaque;
    if (o.w <= 1 || o.h <= 1 || sprite->rect.w <= 0 || sprite->rect.h <= 0) return {};
    const float w = static_cast<float>(sprite->rect.w), h = static_cast<float>(sprite->rect.h);
    low = {std::max(low.x, (o.x + 0.5f) / w), std::max(low.y, 1 - (o.y + o.h - 0.5f) / h)};
    high = {std::min(high.x, (o.x + o.w - 0.5f) / w), std::min(high.y, 1 - (o.y + 0.5f) / h)};
    if (high.x <= low.x || high.y <= low.y) return {};
  }
  const auto screenX = [&](float f) { return c[0].x + (f - fracMin.x) / (fracMax.x - fracMin.x) * (c[1].x - c[0].x); };
  const auto screenY = [&](float f) { return c[0].y + (f - fracMin.y) / (fracMax.y - fracMin.y) * (c[3].y - c[0].y); };
  const float x0 = screenX(low.x), x1 = screenX(high.x), y0 = screenY(low.y), y1 = screenY(high.y);
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -16777216.f, 16777216.f)); };
  const PixelRect r{pixel(std::ceil(std::min(x0, x1))), pixel(std::ceil(std::min(y0, y1))), pixel(std::floor(std::max(x0, x1))),
                    pixel(std::floor(std::max(y0, y1)))};
  return r.Empty() ? PixelRect{} : r;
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
  list.AddQuad(sprite && sprite->texture ? sprite->texture.get() : nullptr, corners, uvs, color, sortingOrder,
               OpaquePixels(corners, uvMin, uvMax, sprite, color));
}

}  // namespace engine
