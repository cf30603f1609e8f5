#include "app/art/change_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/remakeable_atlas.h"
#include "app/art/white_glyph.h"

namespace app::art {
namespace {

constexpr int S = 128;

// A camera body with its lens cone: the sign of a rewarded video.
void Video(Mask& m) {
  m.Add(RoundRect{52, 64, 34, 26, 9});
  m.Add(Offset<Polygon>{Polygon{{{90, 58}, {112, 44}, {112, 84}, {90, 70}}}, 3});
  m.Cut(Offset<Polygon>{Polygon{{{44, 52}, {64, 64}, {44, 76}}}, 1});
}

engine::Image Ring() {
  Canvas c(S, S);
  c.Fill(Outline<Circle>{{S / 2.f, S / 2.f, 52}, 14}, Hex(0xFFFFFF));
  return c.ToImage();
}

engine::Image Disc() {
  Canvas c(S, S);
  c.Fill(Circle{S / 2.f, S / 2.f, 60}, RadialGradient{S / 2.f, S * 0.4f, 64, Hex(0xFFFFFF), Hex(0xDDE2F0)});
  return c.ToImage();
}

// Dark glass with a light rim and a gloss across the top, like the board's panel.
engine::Image Tile() {
  Canvas c(S, S);
  const RoundRect r{S / 2.f, S / 2.f, S / 2.f - 6, S / 2.f - 6, 22};
  c.Glow(Moved<RoundRect>{r, 0, 3}, Hex(0x000000, 0.35f), 5);
  c.Fill(r, LinearGradient{0, 6, 0, S - 6.f, Hex(0x35408A), Hex(0x1E2656)});
  c.Fill(Outline<RoundRect>{r, 3}, LinearGradient{0, 6, 0, S - 6.f, Hex(0x8C9CF0), Hex(0x45529E)});
  c.Fill(Intersect<RoundRect, Ellipse>{r, {S / 2.f, 6, S * 0.6f, S * 0.3f}}, Hex(0xFFFFFF, 0.1f));
  return c.ToImage();
}

// A wide dark bar with a light rim and a soft shadow: the notice's backdrop.
engine::Image Notice() {
  const int w = 500, h = 150;
  const RoundRect r{w / 2.f, h / 2.f, w / 2.f - 12, h / 2.f - 12, 30};
  Canvas c(w, h);
  c.Glow(Moved<RoundRect>{r, 0, 4}, Hex(0x000000, 0.45f), 10);
  c.Fill(r, LinearGradient{0, 12, 0, h - 12.f, Hex(0x2A3372), Hex(0x161B45)});
  c.Fill(Outline<RoundRect>{r, 4}, LinearGradient{0, 12, 0, h - 12.f, Hex(0x8C9CF0), Hex(0x3C4893)});
  return c.ToImage();
}

}  // namespace

engine::SpriteAtlasPtr BuildChangeAtlas() {
  AtlasBuilder atlas("ChangeArt");
  atlas.Add("video", WhiteGlyph(Video), S);
  atlas.Add("ring", Ring(), S);
  atlas.Add("disc", Disc(), S);
  atlas.Add("tile", Tile(), S);
  atlas.Add("notice", Notice(), 100);
  return atlas.Build();
}

const engine::SpriteAtlasPtr& ChangeArt() {
  static const engine::SpriteAtlasPtr atlas = Deferred(BuildChangeAtlas(), BuildChangeAtlas);
  return atlas;
}

}  // namespace app::art
