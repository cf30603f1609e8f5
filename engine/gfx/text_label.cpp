#include "engine/gfx/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/font.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// The text's picture is rendered at screen resolution, texel for pixel. Drawn at a fractional
// pixel offset, nearest sampling can take one row (or column) twice and skip the next, which
// drops a thin stroke: the bottom bar of an "E" goes and it reads "F". Unrotated, unstretched text
// therefore lands with its corner on a whole pixel, exactly its picture's size.
void SnapToPixels(const Affine2& m, Vec2 corners[4], int width, int height) {
  if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f || m.a <= 0 || std::abs(m.a - m.d) > 1e-4f * m.d) return;
  const float left = std::round(corners[3].x), top = std::round(corners[3].y);  // corner 3: top left
  const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
  corners[0] = {left, bottom};
  corners[1] = {right, bottom};
  corners[2] = {right, top};
  corners[3] = {left, top};
}

}  // namespace

void TextLabel::Collect(DrawList& list, const Camera& camera) {
  FontRasterizer* fonts = FontRasterizer::Get();
  if (!fonts || text.empty() || color.a <= 0) return;
  const float scale = node()->WorldScale().y;
  const int pixels = static_cast<int>(std::lround(fontSize * std::abs(scale) * camera.PixelsPerUnit()));
  if (pixels <= 0) return;
  const float unitsPerPixel = 1.f / (camera.PixelsPerUnit() * std::abs(scale));
  if (!cached_ || cachedText_ != text || cachedPixels_ != pixels || cachedBold_ != bold || cachedMaxWidth_ != maxWidth) {
    Image img = fonts->Render(text, pixels, bold);
    if (img.Empty()) return;
    if (const float wide = img.width * unitsPerPixel; maxWidth > 0 && wide > maxWidth) {
      const int fitting = std::max(1, static_cast<int>(pixels * maxWidth / wide));
      if (Image smaller = fonts->Render(text, fitting, bold); !smaller.Empty()) img = std::move(smaller);
    }
    cached_ = MakeTexture(std::move(img));
    cachedText_ = text, cachedPixels_ = pixels, cachedBold_ = bold, cachedMaxWidth_ = maxWidth;
  }
  // The texture is rendered at screen resolution: convert its size back to local units.
  const int texW = cached_->image.width, texH = cached_->image.height;
  const float w = texW * unitsPerPixel, h = texH * unitsPerPixel;
  const float left = align == TextAlign::Left ? 0 : (align == TextAlign::Center ? -w / 2 : -w);
  const Affine2 m = node()->WorldMatrix();
  const Vec2 local[4] = {{left, -h / 2}, {left + w, -h / 2}, {left + w, h / 2}, {left, h / 2}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = camera.WorldToScreenPoint(m.Apply(local[i]));
  SnapToPixels(m, corners, texW, texH);
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // the whole picture, its top row up
  list.AddQuad(cached_.get(), corners, uvs, color, sortingOrder);
}

}  // namespace engine
