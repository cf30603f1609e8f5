#include "app/scene/missions_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/remakeable_atlas.h"

namespace app {

using namespace art;

namespace {

// A rounded card: vertical gradient, a border, a faint inner shine.
engine::Image Card(int w, int h, float radius, Rgba top, Rgba bottom, Rgba border, float borderWidth) {
  // The inset of 3 pixels leaves room inside the image for the soft shadow.
  const RoundRect r{w / 2.f, h / 2.f, w / 2.f - 3, h / 2.f - 3, radius};
  const LinearGradient fill{0, 0, 0, static_cast<float>(h), top, bottom};
  const Rgba shine = Hex(0xFFFFFF, 0.07f);
  return Compose(w, h, bottom, [&](PixelStack& p, float x, float y) {
    const float d = r(x, y);
    // Sampling at y - 2 moves the shadow 2 pixels down. It comes before the early return because
    // it must also show outside the card.
    p.Over(Hex(0x000000, 0.35f), Halo(r(x, y - 2), 3));
    if (d > 1) return;
    p.Over(fill(x, y), Coverage(d));
    p.Over(border, Coverage(std::abs(d + borderWidth / 2) - borderWidth / 2));
    p.Over(shine, Coverage(std::abs(d + borderWidth + 2) - 0.75f));
  });
}

// A pill with a gloss on its upper half.
engine::Image Pill(int w, int h, Rgba top, Rgba bottom, Rgba edge) {
  // The radius equals the half height, so the ends are full half circles: both are 9 for a pill 22
  // high.
  const RoundRect r{w / 2.f, h / 2.f, w / 2.f - 2, h / 2.f - 2, h / 2.f - 2};
  const LinearGradient fill{0, 0, 0, static_cast<float>(h), top, bottom};
  const RoundRect gloss{w / 2.f, h * 0.32f, w / 2.f - 8, h * 0.18f, h * 0.18f};
  return Compose(w, h, bottom, [&](PixelStack& p, float x, float y) {
    const float d = r(x, y);
    if (d > 1) return;
    p.Over(fill(x, y), Coverage(d));
    p.Over(edge, Coverage(std::abs(d + 1) - 1));
    p.Over(Hex(0xFFFFFF, 0.22f), Coverage(gloss(x, y)));
  });
}

// A cup with two handles on a stem and base, white over a soft shadow.
engine::Image Trophy() {
  constexpr int S = 128;
  constexpr float kPi = 3.14159265f;
  Mask cup(S, S);
  cup.Add(Polygon{{{34, 22}, {94, 22}, {90, 52}, {78, 70}, {50, 70}, {38, 52}}});
  // The angles pick the outer half of each circle, so the handles bulge away from the cup.
  cup.Add(Arc{34, 40, 14, 0.5f * kPi, 1.5f * kPi, 5});
  cup.Add(Arc{94, 40, 14, -0.5f * kPi, 0.5f * kPi, 5});
  cup.Add(RoundRect{64, 82, 7, 14, 2});
  cup.Add(RoundRect{64, 101, 26, 8, 4});
  const Mask shadow = cup.Blurred(3);
  const Rgba gold0 = Hex(0xFFE27A), gold1 = Hex(0xF2A818);
  engine::Image img(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      PixelStack p;
      p.Over(Hex(0x000000, 0.4f), shadow.At(x, y - 4));
      p.Over(Mix(gold0, gold1, Smoothstep(20, 110, y + 0.5f)), cup.At(x, y));
      p.Store(img.At(x, y), gold1);
    }
  Canvas star(S, S);
  star.Fill(Star(64, 42, 13, 0.45f), Hex(0xFFFFFF, 0.9f));
  star.DrawOnto(img);
  return img;
}

engine::Image Dot() {
  Canvas c(24, 24);
  c.Fill(Circle{12, 12, 9}, Hex(0xFFFFFF));
  return c.ToImage();
}

}  // namespace

engine::SpriteAtlasPtr BuildMissionsAtlas() {
  AtlasBuilder atlas("Missions");
  // Large cards are drawn at half their shown size: they are smooth gradients.
  atlas.Add("panel", Card(260, 420, 14, Hex(0x27307A), Hex(0x151B45), Hex(0x7C8FF0), 3), 1);
  atlas.Add("row", Card(240, 60, 10, Hex(0x323C8C), Hex(0x232B68), Hex(0x4E5CB8), 1.5f), 1);
  atlas.Add("popup", Card(250, 75, 12, Hex(0x3A2F8C), Hex(0x1F1B55), Hex(0xFFD45A), 2.5f), 1);
  atlas.Add("bar_track", Pill(200, 22, Hex(0x10143A), Hex(0x1A2050), Hex(0x0A0D26)), 1);
  atlas.Add("bar_fill", Pill(200, 22, Hex(0xFFE27A), Hex(0xF2A818), Hex(0xB57500)), 1);
  atlas.Add("use_on", Pill(150, 56, Hex(0x7BE08A), Hex(0x2E9E4A), Hex(0x1D6E33)), 1);
  atlas.Add("use_off", Pill(150, 56, Hex(0x8FA2FF), Hex(0x4556C8), Hex(0x2D3A8E)), 1);
  atlas.Add("badge", Pill(72, 32, Hex(0xFF6B70), Hex(0xD42A44), Hex(0x8E1327)), 1);
  return atlas.Build();
}

engine::SpriteAtlasPtr BuildMissionsIconAtlas() {
  AtlasBuilder atlas("MissionsIcons");
  atlas.Add("trophy", Trophy(), 1);
  atlas.Add("dot", Dot(), 1);
  return atlas.Build();
}

const engine::SpriteAtlasPtr& MissionsAtlas() {
  static const engine::SpriteAtlasPtr atlas = Deferred(BuildMissionsAtlas(), BuildMissionsAtlas);
  return atlas;
}

const engine::SpriteAtlasPtr& MissionsIcons() {
  static const engine::SpriteAtlasPtr atlas = Remakeable(BuildMissionsIconAtlas(), BuildMissionsIconAtlas);
  return atlas;
}

}  // namespace app
