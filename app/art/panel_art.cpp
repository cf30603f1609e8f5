#include "app/art/panel_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"

namespace app::art {
namespace {

constexpr int S = 128;

void Share(Mask& m) {
  const Vec2 top{86, 34}, middle{40, 64}, bottom{86, 94};
  m.Add(Capsule{middle, top, 5});
  m.Add(Capsule{middle, bottom, 5});
  for (const Vec2 p : {top, middle, bottom}) m.Add(Circle{p.x, p.y, 15});
}

void Resume(Mask& m) { m.Add(Offset<Polygon>{Polygon{{{46, 32}, {98, 64}, {46, 96}}}, 6}); }

// White glyph over its own soft shadow, greying a little towards the bottom.
engine::Image WhiteGlyph(void (*glyph)(Mask&)) {
  Mask shape(S, S);
  glyph(shape);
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

}  // namespace

engine::SpriteAtlasPtr BuildPanelIconAtlas() {
  AtlasBuilder atlas("PanelIcons");
  atlas.Add("share", WhiteGlyph(Share), S);
  atlas.Add("resume", WhiteGlyph(Resume), S);
  return atlas.Build();
}

const engine::SpriteAtlasPtr& PanelIcons() {
  static const engine::SpriteAtlasPtr atlas = BuildPanelIconAtlas();
  return atlas;
}

}  // namespace app::art
