/*
 * Draws three small effect sprites and packs them at a common scale. The star and the sparkle are
 * layered on a canvas, glow first, while the spark is computed pixel by pixel from its distance to
 * the centre.
 */
#include "app/art/effect_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"

namespace app::art {
namespace {

constexpr float kPixelsPerUnit = 128;

engine::Image GoldStar() {
  const int s = 96;
  const float c = s / 2.f;
  Canvas canvas(s, s);
  const auto star = Offset<Polygon>{Star(c, c + 2, 34, 0.5f), 4};
  canvas.Glow(star, Hex(0xFFD54A, 0.35f), 9);
  // The same star grown by 3 px goes down first, so the gold fill above leaves it showing as a
  // rim.
  canvas.Fill(Offset<Offset<Polygon>>{star, 3}, Hex(0xA04A00));
  canvas.Fill(star, VerticalGradient3{c - 36, c + 34, 0.45f, Hex(0xFFF6B0), Hex(0xFFCC2E), Hex(0xF08A00)});
  canvas.Fill(Intersect<Offset<Polygon>, Ellipse>{star, {c - 6, c - 16, 22, 12}}, Hex(0xFFFFFF, 0.45f));
  return canvas.ToImage();
}

engine::Image Spark() {
  const int s = 64;
  return Compose(s, s, Hex(0xFFFFFF), [&](PixelStack& p, float x, float y) {
    const float r = Len(x - s / 2.f, y - s / 2.f) / (s / 2.f);
    // Cubic falloff: halfway out the strength is 0.125 * 1.4 = 0.175. The r < 1 test matters in
    // the corners, where the cube would turn negative.
    p.Over(Hex(0xFFFFFF), r < 1 ? (1 - r) * (1 - r) * (1 - r) * 1.4f : 0.f);
  });
}

engine::Image Sparkle() {
  const int s = 64;
  const float c = s / 2.f;
  Canvas canvas(s, s);
  canvas.Glow(Circle{c, c, 3}, Hex(0xFFFFFF, 0.5f), 16);
  canvas.Fill(Star(c, c, 30, 0.16f, 4), Hex(0xFFFFFF));
  return canvas.ToImage();
}

}  // namespace

engine::SpriteAtlasPtr BuildEffectAtlas() {
  AtlasBuilder atlas("Effects");
  atlas.Add("star", GoldStar(), kPixelsPerUnit);
  atlas.Add("spark", Spark(), kPixelsPerUnit);
  atlas.Add("sparkle", Sparkle(), kPixelsPerUnit);
  return atlas.Build();
}

}  // namespace app::art
