/*
 * Draws a sprite or a plain rectangle centred on the node, whole or cut to its fill amount.
 * Collect first fits the size to the sprite's proportions, so the fill is a part of the drawn box
 * rather than of size. A partial radial fill becomes a triangle fan, everything else a single
 * rectangle. LocalBounds reports the full size, whatever part is drawn.
 */
#include "engine/gfx/screen_image.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// The size actually drawn: with preserveAspect the sprite keeps its proportions inside size.
Vec2 DrawnSize(const ScreenImage& img) {
  if (!img.preserveAspect || !img.sprite || img.sprite->rect.h == 0) return img.size;
  const float aspect = static_cast<float>(img.sprite->rect.w) / img.sprite->rect.h;
  // A box wider than the sprite is limited by its height: with aspect 2, a size of 4 x 1 draws 2 x
  // 1, and 1 x 4 draws 1 x 0.5.
  if (img.size.x / img.size.y > aspect) return {img.size.y * aspect, img.size.y};
  return {img.size.x, img.size.x / aspect};
}

// Radial fill: a fan clockwise from 12 o'clock over fillAmount of the full turn, clipped to the box.
void AddRadial(const ScreenImage& img, DrawList& list, const Camera& camera, Vec2 half) {
  const Affine2 m = img.node()->WorldMatrix();
  const float turn = Clamp01(img.fillAmount);
  // A full turn takes 64 slices and a quarter takes 16; the minimum of 1 keeps the divisions by
  // segments valid.
  const int segments = std::max(1, static_cast<int>(std::ceil(turn * 64)));
  const Sprite* s = img.sprite.get();
  auto vertex = [&](Vec2 local) {
    const Vec2 f{local.x / (2 * half.x) + 0.5f, local.y / (2 * half.y) + 0.5f};
    Vec2 uv = f;
    if (s && s->texture) {
      const float tw = static_cast<float>(s->texture->image.width), th = static_cast<float>(s->texture->image.height);
      uv = {(s->rect.x + f.x * s->rect.w) / tw, (s->rect.y + (1 - f.y) * s->rect.h) / th};
    }
    return Vertex{camera.WorldToScreenPoint(m.Apply(local)), uv, img.color};
  };
  auto edgePoint = [&](float angle) {  // where the ray at this angle leaves the box
    // Sine for x and cosine for y make angle 0 point up and growing angles run clockwise.
    const float dx = std::sin(angle), dy = std::cos(angle);
    // A ray parallel to a pair of edges never meets them; the huge distance lets the other pair
    // win the min.
    const float tx = dx != 0 ? half.x / std::abs(dx) : 1e9f, ty = dy != 0 ? half.y / std::abs(dy) : 1e9f;
    const float t = std::min(tx, ty);
    return Vec2{dx * t, dy * t};
  };
  std::vector<Vertex> tris;
  tris.reserve(static_cast<std::size_t>(segments) * 3);
  const float total = turn * 2 * 3.14159265f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = total * i / segments, a1 = total * (i + 1) / segments;
    tris.push_back(vertex({0, 0}));
    tris.push_back(vertex(edgePoint(a0)));
    tris.push_back(vertex(edgePoint(a1)));
  }
  list.AddTriangles(s && s->texture ? s->texture.get() : nullptr, tris, img.sortingOrder);
}

}  // namespace

void ScreenImage::SetNativeSize() {
  if (sprite) size = sprite->SizeInUnits();
}

bool ScreenImage::LocalBounds(Vec2& min, Vec2& max) const {
  min = {-size.x * 0.5f, -size.y * 0.5f};
  max = {size.x * 0.5f, size.y * 0.5f};
  return true;
}

void ScreenImage::Collect(DrawList& list, const Camera& camera) {
  const float fill = Clamp01(fillAmount);
  if (color.a <= 0 || (fillMethod != FillMethod::None && fill <= 0)) return;
  const Vec2 drawn = DrawnSize(*this);
  const Vec2 half{drawn.x * 0.5f, drawn.y * 0.5f};
  if (fillMethod == FillMethod::Radial360 && fill < 1) return AddRadial(*this, list, camera, half);
  Vec2 min{-half.x, -half.y}, max{half.x, half.y}, uvMax{1, 1};
  // The edge and its texture coordinate are cut by the same fraction, so the sprite is cropped
  // rather than squeezed.
  if (fillMethod == FillMethod::Horizontal) max.x = min.x + drawn.x * fill, uvMax.x = fill;
  if (fillMethod == FillMethod::Vertical) max.y = min.y + drawn.y * fill, uvMax.y = fill;
  AddLocalRect(list, camera, *node(), min, max, sprite.get(), {0, 0}, uvMax, color, sortingOrder);
}

}  // namespace engine
