#include "engine/gfx/text_label.h"

#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/node.h"

namespace engine {

void TextLabel::Collect(DrawList& list, const Camera& camera) {
  FontRasterizer* fonts = FontRasterizer::Get();
  if (!fonts || text.empty() || color.a <= 0) return;
  const float scale = node()->WorldScale().y;
  const int pixels = static_cast<int>(std::lround(fontSize * std::abs(scale) * camera.PixelsPerUnit()));
  if (pixels <= 0) return;
  if (!cached_ || cachedText_ != text || cachedPixels_ != pixels || cachedBold_ != bold) {
    Image img = fonts->Render(text, pixels, bold);
    if (img.Empty()) return;
    cached_ = MakeTexture(std::move(img));
    cachedText_ = text, cachedPixels_ = pixels, cachedBold_ = bold;
  }
  // The texture is rendered at screen resolution: convert its size back to local units.
  const float unitsPerPixel = 1.f / (camera.PixelsPerUnit() * std::abs(scale));
  const float w = cached_->image.width * unitsPerPixel, h = cached_->image.height * unitsPerPixel;
  const float left = align == TextAlign::Left ? 0 : (align == TextAlign::Center ? -w / 2 : -w);
  Sprite whole;
  whole.texture = cached_;
  whole.rect = {0, 0, cached_->image.width, cached_->image.height};
  AddLocalRect(list, camera, *node(), {left, -h / 2}, {left + w, h / 2}, &whole, {0, 0}, {1, 1}, color, sortingOrder);
}

}  // namespace engine
