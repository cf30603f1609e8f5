/*
 * Lets the caller draw a mask, then builds each pixel from two layers: the mask blurred by 3 and
 * shifted 4 px down in 40% black, and over it the sharp mask, white down to row 64 and fully grey
 * from row 104.
 */
#include "app/art/white_glyph.h"

namespace app::art {

engine::Image WhiteGlyph(const std::function<void(Mask&)>& draw) {
  constexpr int S = 128;
  Mask shape(S, S);
  draw(shape);
  const Mask shadow = shape.Blurred(3);
  const Rgba dark = Hex(0x000000, 0.4f), white = Hex(0xFFFFFF), grey = Hex(0xE3E8F5);
  engine::Image img(S, S);
  for (int y = 0; y < S; ++y) {
    const Rgba fill = Mix(white, grey, Smoothstep(64, 104, y + 0.5f));
    for (int x = 0; x < S; ++x) {
      PixelStack p;
      p.Over(dark, shadow.At(x, y - 4));
      p.Over(fill, shape.At(x, y));
      p.Store(img.At(x, y), white);
    }
  }
  return img;
}

}  // namespace app::art
