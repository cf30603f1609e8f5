#include "app/art/score_art.h"

#include <cmath>
#include <functional>

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/remakeable_atlas.h"

namespace app::art {
namespace {

constexpr float kPixelsPerUnit = 128;
constexpr float kPi = 3.14159265f;
constexpr int kRing = 160;  // ring pictures, px
constexpr float kRingRadius = 68, kRingWidth = 11;

// The band is centred on the radius: width 11 covers 62.5 to 73.5 px, within the picture's half
// size of 80.
Outline<Circle> RingBand(float width) { return {Circle{kRing / 2.f, kRing / 2.f, kRingRadius}, width}; }

engine::Image RingTrack() {
  Canvas c(kRing, kRing);
  // 4 px wider than the groove painted over it, which leaves a 2 px dark rim on both sides.
  c.Fill(RingBand(kRingWidth + 4), Hex(0x0B0E22, 0.85f));
  c.Fill(RingBand(kRingWidth), LinearGradient{0, 10, 0, kRing - 10.f, Hex(0x1E2450), Hex(0x323B78)});
  return c.ToImage();
}

engine::Image RingFill() {
  Canvas c(kRing, kRing);
  c.Fill(RingBand(kRingWidth), VerticalGradient3{10, kRing - 10.f, 0.5f, Hex(0xFFF4A8), Hex(0xFFC928), Hex(0xFF8A12)});
  c.Fill(Outline<Circle>{Circle{kRing / 2.f, kRing / 2.f, kRingRadius + 2}, 2.5f}, Hex(0xFFFFFF, 0.45f));
  return c.ToImage();
}

engine::Image RingGlow() {
  const int s = 200;
  return Compose(s, s, Hex(0xFFD54A), [&](PixelStack& p, float x, float y) {
    // The glow fades over 30 px to both sides of radius 71.4, too far for a 160 px picture.
    const float d = std::abs(Len(x - s / 2.f, y - s / 2.f) - kRingRadius * 1.05f);
    p.Over(Hex(0xFFD54A), d < 30 ? 0.9f * (1 - d / 30) * (1 - d / 30) : 0.f);
  });
}

engine::Image Badge() {
  const int s = 64;
  Canvas c(s, s);
  const Circle disc{s / 2.f, s / 2.f + 1, 26};
  c.Glow(Moved<Circle>{disc, 0, 3}, Hex(0x000000, 0.35f), 5);
  c.Fill(Offset<Circle>{disc, 3}, Hex(0xFFFFFF));
  c.Fill(disc, VerticalGradient3{6, s - 6.f, 0.5f, Hex(0xFF7A6E), Hex(0xF0303A), Hex(0xB8142A)});
  return c.ToImage();
}

engine::Image Ribbon() {
  const int w = 448, h = 128;
  Canvas c(w, h);
  // A corner radius equal to the half height gives fully round ends; the 14 px margin matches the
  // glow's radius.
  const RoundRect band{w / 2.f, h / 2.f, w / 2.f - 14, 38, 38};
  c.Glow(band, Hex(0xFF7A1A, 0.4f), 14);
  c.Fill(Offset<RoundRect>{band, 4}, Hex(0x4E0905));
  c.Fill(band, LinearGradient{0, h / 2.f - 38, 0, h / 2.f + 38, Hex(0x7A1FCF), Hex(0x3A0C8A)});
  c.Fill(Intersect<RoundRect, RoundRect>{band, {w / 2.f, h / 2.f - 22, w / 2.f - 30, 12, 12}}, Hex(0xFFFFFF, 0.16f));
  return c.ToImage();
}

engine::Image Burst() {
  const int s = 256;
  const float c = s / 2.f;
  constexpr int kRays = 14;
  return Compose(s, s, Hex(0xFFFFFF), [&](PixelStack& p, float x, float y) {
    const float dx = x - c, dy = y - c, r = Len(dx, dy) / c;
    // Needed because the squared fade grows again beyond r = 1 and would light the corners.
    if (r >= 1) return;
    // The absolute cosine of 7 times the angle peaks 14 times per turn; the sixth power narrows
    // the peaks into rays.
    const float ray = std::pow(std::abs(std::cos(std::atan2(dy, dx) * kRays / 2)), 6.f);
    const float fade = (1 - r) * (1 - r);
    // Rays plus a soft core can reach 1.5 at the centre, hence the limit.
    p.Over(Hex(0xFFFFFF), std::min(1.f, ray * fade * 0.9f + (1 - r) * (1 - r) * (1 - r) * 0.6f));
  });
}

// The sprites of the pages `wanted` picks, added in the one order that lays out the one-page atlas.
engine::SpriteAtlasPtr BuildScore(const std::function<bool(int page)>& wanted, Packing packing) {
  AtlasBuilder atlas("Score", packing);
  if (wanted(0)) atlas.Add("ring_track", RingTrack(), kPixelsPerUnit);
  if (wanted(0)) atlas.Add("ring_fill", RingFill(), kPixelsPerUnit);
  if (wanted(1)) atlas.Add("ring_glow", RingGlow(), kPixelsPerUnit);
  if (wanted(0)) atlas.Add("badge", Badge(), kPixelsPerUnit);
  if (wanted(1)) atlas.Add("ribbon", Ribbon(), kPixelsPerUnit);
  if (wanted(1)) atlas.Add("burst", Burst(), kPixelsPerUnit);
  return atlas.Build();
}

}  // namespace

engine::SpriteAtlasPtr BuildScoreAtlas() {
  return BuildScore([](int) { return true; }, Packing::Rows);
}

engine::SpriteAtlasPtr BuildScoreAtlas(int page) {
  return BuildScore([page](int p) { return p == page; }, Packing::Smallest);
}

const engine::SpriteAtlasPtr& ScoreSprites() {
  static const engine::SpriteAtlasPtr atlas = Remakeable(BuildScoreAtlas(), [] { return BuildScoreAtlas(); });
  return atlas;
}

}  // namespace app::art
