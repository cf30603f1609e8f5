#include "app/art/panel_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/remakeable_atlas.h"
#include "app/art/white_glyph.h"

namespace app::art {
namespace {

constexpr int S = 128;

void Share(Mask& m) {
  const Vec2 top{86, 34}, middle{40, 64}, bottom{86, 94};
  m.Add(Capsule{middle, top, 5});
  m.Add(Capsule{middle, bottom, 5});
  for (const Vec2 p : {top, middle, bottom}) m.Add(Circle{p.x, p.y, 15});
}

// The offset rounds the triangle's corners with a 6 px radius.
void Resume(Mask& m) { m.Add(Offset<Polygon>{Polygon{{{46, 32}, {98, 64}, {46, 96}}}, 6}); }

void Privacy(Mask& m) { m.Add(Offset<Polygon>{Polygon{{{64, 20}, {100, 34}, {96, 74}, {64, 106}, {32, 74}, {28, 34}}}, 4}); }

void Yes(Mask& m) {
  m.Add(Capsule{{34, 66}, {56, 88}, 8});
  m.Add(Capsule{{56, 88}, {96, 42}, 8});
}

}  // namespace

engine::SpriteAtlasPtr BuildPanelIconAtlas() {
  AtlasBuilder atlas("PanelIcons");
  atlas.Add("share", WhiteGlyph(Share), S);
  atlas.Add("resume", WhiteGlyph(Resume), S);
  atlas.Add("privacy", WhiteGlyph(Privacy), S);
  atlas.Add("yes", WhiteGlyph(Yes), S);
  return atlas.Build();
}

const engine::SpriteAtlasPtr& PanelIcons() {
  static const engine::SpriteAtlasPtr atlas = Deferred(BuildPanelIconAtlas(), BuildPanelIconAtlas);
  return atlas;
}

}  // namespace app::art
