#pragma once
// Text rasterising is the platform's: it renders a line of UTF-8 text in white on transparent;
// renderers tint it. Without a rasteriser (plain unit tests) text is simply not drawn.
#include <cstddef>
#include <string>

#include "engine/gfx/image.h"

namespace engine {

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  virtual Image Render(const std::string& utf8, int pixelHeight, bool bold) = 0;
  // Frees what is made again on demand (low memory): the number of fonts closed.
  virtual std::size_t ReleaseCaches() { return 0; }

  static void Set(FontRasterizer* rasterizer);
  static FontRasterizer* Get();
};

}  // namespace engine
