#include "app/art/icon_art.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/white_glyph.h"

namespace app::art {
namespace {

// Side of an icon in pixels; the coordinates in Glyph() and GiftBadge() are written for this size
// and don't scale with it.
constexpr int S = 128;
constexpr float kPi = 3.14159265f;

// A triangular arrowhead at tip, pointing along the angle (radians, y down).
Polygon Head(Vec2 tip, float angle, float length, float halfWidth) {
  // side is dir turned by a quarter: for angle 0, dir is (1, 0) and side is (0, 1), down on
  // screen.
  const Vec2 dir{std::cos(angle), std::sin(angle)}, side{-dir.y, dir.x};
  const Vec2 back = tip - dir * length;
  return Polygon{{tip, back + side * halfWidth, back - side * halfWidth}};
}

// An arrowhead continuing a clockwise arc past its end at angle theta.
Polygon ArcHead(float cx, float cy, float r, float theta, float length, float halfWidth) {
  // The derivative of (cos, sin), so the direction of growing angle, which is clockwise with y
  // down.
  const Vec2 dir{-std::sin(theta), std::cos(theta)};
  const Vec2 end{cx + r * std::cos(theta), cy + r * std::sin(theta)};
  // The tip lies 0.7 of the length past the arc's end and the base 0.3 before it, so head and
  // stroke overlap: for length 20, 14 px past and 6 px before.
  return Head(end + dir * (length * 0.7f), std::atan2(dir.y, dir.x), length, halfWidth);
}

void Speaker(Mask& m) { m.Add(Offset<Polygon>{Polygon{{{24, 52}, {40, 52}, {60, 34}, {60, 94}, {40, 76}, {24, 76}}}, 3}); }

void Notes(Mask& m) {
  m.Add(Ellipse{44, 90, 13, 10});
  m.Add(Ellipse{88, 82, 13, 10});
  // The stems run down into the right side of the heads and end at the top inside the slanted
  // beam, so the parts merge into one shape.
  m.Add(Capsule{{54, 88}, {54, 36}, 4});
  m.Add(Capsule{{98, 80}, {98, 28}, 4});
  m.Add(Offset<Polygon>{Polygon{{{54, 34}, {98, 24}, {98, 40}, {54, 50}}}, 2});
}

// A slash across the glyph, cut free of it by a gap.
void Slash(Mask& m) {
  // The cut comes first, or it would erase the slash too. Radius 10 against 5 leaves a 5 px gap on
  // both sides.
  m.Cut(Capsule{{30, 24}, {104, 104}, 10});
  m.Add(Capsule{{30, 24}, {104, 104}, 5});
}

// A phone shaking: its outline and a zig-zag on either side.
void Phone(Mask& m) {
  m.Add(Outline<RoundRect>{RoundRect{64, 64, 20, 34, 6}, 7});
  m.Add(Capsule{{58, 88}, {70, 88}, 3});
  for (const float side : {-1.f, 1.f}) {
    const float x = 64 + side * 36;
    m.Add(Capsule{{x, 44}, {x + side * 8, 56}, 3.5f});
    m.Add(Capsule{{x + side * 8, 56}, {x, 68}, 3.5f});
    m.Add(Capsule{{x, 68}, {x + side * 8, 80}, 3.5f});
  }
}

// A ball easing to rest: its short trail of speed lines.
void CalmBall(Mask& m) {
  m.Add(Circle{78, 64, 20});
  m.Add(Capsule{{24, 50}, {46, 50}, 4});
  m.Add(Capsule{{18, 64}, {48, 64}, 4});
  m.Add(Capsule{{24, 78}, {46, 78}, 4});
}

// The shapes that tell the colours apart: a circle, a square and a triangle.
void Symbols(Mask& m) {
  m.Add(Circle{40, 44, 16});
  m.Add(RoundRect{88, 44, 15, 15, 3});
  m.Add(Offset<Polygon>{Polygon{{{64, 66}, {88, 104}, {40, 104}}}, 2});
}

void Glyph(const std::string& name, Mask& m) {
  if (name == "pause") {
    m.Add(RoundRect{47, 64, 10, 32, 6});
    m.Add(RoundRect{81, 64, 10, 32, 6});
  } else if (name == "sound_on") {
    Speaker(m);
    m.Add(Arc{60, 64, 20, -0.3f * kPi, 0.3f * kPi, 5});
    m.Add(Arc{60, 64, 36, -0.28f * kPi, 0.28f * kPi, 5});
  } else if (name == "sound_off") {
    Speaker(m);
    m.Add(Capsule{{78, 50}, {104, 78}, 5});
    m.Add(Capsule{{78, 78}, {104, 50}, 5});
  } else if (name == "music_on") {
    Notes(m);
  } else if (name == "music_off") {
    Notes(m);
    Slash(m);
  } else if (name == "vibrate_on" || name == "vibrate_off") {
    Phone(m);
    if (name == "vibrate_off") Slash(m);
  } else if (name == "motion_on" || name == "motion_off") {
    CalmBall(m);
    if (name == "motion_off") Slash(m);
  } else if (name == "symbols_on" || name == "symbols_off") {
    Symbols(m);
    if (name == "symbols_off") Slash(m);
  } else if (name == "change") {
    const float r = 30, a0 = 1.1f * kPi, a1 = 1.8f * kPi;
    m.Add(Arc{64, 64, r, a0, a1, 5.5f});
    m.Add(Arc{64, 64, r, a0 - kPi, a1 - kPi, 5.5f});
    m.Add(Offset<Polygon>{ArcHead(64, 64, r, a1, 20, 13), 1.5f});
    m.Add(Offset<Polygon>{ArcHead(64, 64, r, a1 - kPi, 20, 13), 1.5f});
  } else if (name == "arrow") {
    m.Add(Offset<Polygon>{Polygon{{{26, 54}, {64, 54}, {64, 32}, {102, 64}, {64, 96}, {64, 74}, {26, 74}}}, 3});
  } else if (name == "crown") {
    m.Add(Offset<Polygon>{Polygon{{{24, 44}, {46, 64}, {64, 30}, {82, 64}, {104, 44}, {96, 88}, {32, 88}}}, 3});
    m.Add(RoundRect{64, 99, 33, 6, 3});
    for (const Vec2 p : {Vec2{24, 40}, Vec2{64, 25}, Vec2{104, 40}}) m.Add(Circle{p.x, p.y, 7});
    m.Cut(Circle{64, 72, 6});
  } else if (name == "leaderboard") {
    m.Add(RoundRect{64, 74, 15, 30, 4});
    m.Add(RoundRect{32, 84, 14, 20, 4});
    m.Add(RoundRect{96, 90, 14, 14, 4});
    m.Add(Offset<Polygon>{Star(64, 26, 14, 0.45f), 1});
    m.Cut(RoundRect{64, 118, 60, 14, 0});
  } else if (name == "rate") {
    m.Add(Offset<Polygon>{Star(64, 68, 40, 0.48f), 5});
  } else if (name == "restart") {
    const float r = 32, a0 = -0.2f * kPi, a1 = 1.42f * kPi;
    m.Add(Arc{64, 68, r, a0, a1, 6});
    m.Add(Offset<Polygon>{ArcHead(64, 68, r, a1, 24, 16), 2});
  } else if (name == "close") {
    m.Add(Capsule{{38, 38}, {90, 90}, 9});
    m.Add(Capsule{{38, 90}, {90, 38}, 9});
  }
}

// A present: red box, golden ribbon and bow.
engine::Image GiftBadge() {
  Canvas c(S, S);
  Mask shadow(S, S);
  shadow.Add(RoundRect{64, 84, 38, 30, 8});
  // Painted first, because later fills cover earlier ones; the blurred box shows 5 px lower as a
  // shadow.
  c.FillMask(shadow.Blurred(4), Hex(0x000000, 0.4f), 0, 5);
  const Rgba gold0 = Hex(0xFFE27A), gold1 = Hex(0xF2A818);
  for (const float side : {-1.f, 1.f}) {
    const Ellipse loop{64 + side * 17, 36, 17, 12};
    // The larger dark loop goes under the gold one, which leaves a 2.5 px rim.
    c.Fill(Offset<Ellipse>{loop, 2.5f}, Hex(0x9C5A00));
    c.Fill(loop, LinearGradient{0, 24, 0, 48, gold0, gold1});
    c.Fill(Ellipse{64 + side * 17, 37, 7, 4}, Hex(0x9C5A00, 0.8f));
  }
  c.Fill(RoundRect{64, 88, 34, 26, 6}, LinearGradient{0, 62, 0, 114, Hex(0xFF5A5F), Hex(0xC81E3A)});
  // The lid is 6 px wider than the box on both sides and overlaps its top, from y = 62 to 68.
  c.Fill(RoundRect{64, 57, 40, 11, 5}, LinearGradient{0, 46, 0, 68, Hex(0xFF8489), Hex(0xE0304A)});
  c.Fill(RoundRect{64, 85, 8, 29, 2}, LinearGradient{0, 60, 0, 114, gold0, gold1});
  c.Fill(RoundRect{64, 57, 9, 11, 2}, LinearGradient{0, 46, 0, 68, gold0, gold1});
  // The knot hides the place where the two loops meet at x = 64.
  c.Fill(Circle{64, 44, 7}, LinearGradient{0, 37, 0, 51, gold0, gold1});
  c.Fill(RoundRect{48, 52, 10, 3, 1.5f}, Hex(0xFFFFFF, 0.45f));
  return c.ToImage();
}

// A light, shaded pill: tinted by the renderer's colour, a darker side below, gloss on top.
template <class Shape>
engine::Image ButtonBase(int w, int h, const Shape& top, const Shape& side) {
  Canvas c(w, h);
  c.Glow(Moved<Shape>{side, 0, 2}, Hex(0x000000, 0.3f), 5);
  // The side is the top's shape a few pixels lower, so once the top is painted it shows as a dark
  // lower edge.
  c.Fill(side, Hex(0x8C93A8));
  c.Fill(top, LinearGradient{0, 0, 0, static_cast<float>(h), Hex(0xFFFFFF), Hex(0xC9CFDD)});
  // The intersection keeps the gloss inside the top; the ellipse reaches down to 0.47 of the
  // height.
  c.Fill(Intersect<Shape, Ellipse>{top, {w / 2.f, h * 0.05f, w * 0.55f, h * 0.42f}}, Hex(0xFFFFFF, 0.35f));
  return c.ToImage();
}

engine::Image Panel(int w, int h) {
  // The 12 px inset is the room for the shadow.
  const RoundRect r{w / 2.f, h / 2.f, w / 2.f - 12, h / 2.f - 12, 26};
  const LinearGradient fill{0, 0, 0, static_cast<float>(h), Hex(0x222A62), Hex(0x141A40)};
  const LinearGradient border{0, 0, 0, static_cast<float>(h), Hex(0x7284E0), Hex(0x3C4893)};
  const Rgba shade = Hex(0x000000, 0.45f), shine = Hex(0xFFFFFF, 0.08f);
  return Compose(w, h, Hex(0x000000), [&](PixelStack& p, float x, float y) {
    const float d = r(x, y);
    // Sampling 4 px higher moves the shadow 4 px down.
    p.Over(shade, Halo(r(x, y - 4), 10));
    // More than 1 px outside, the remaining layers have no coverage, so this just saves work.
    if (d > 1) return;
    p.Over(fill(x, y), Coverage(d));
    // The border covers distances -5 to 0, and the shine below it -8 to -6, a thin line inside the
    // border.
    p.Over(border(x, y), Coverage(std::abs(d + 2.5f) - 2.5f));
    p.Over(shine, Coverage(std::abs(d + 7) - 1));
  });
}

// The page a sprite lies on in the paged atlas (see kIconPages).
int PageOf(std::string_view name) {
  constexpr std::array<std::string_view, 6> kGameScreen = {"pause", "crown", "change", "gift", "arrow", "button_round"};
  constexpr std::array<std::string_view, 3> kEveryPanel = {"panel", "button_rect", "close"};
  if (std::find(kGameScreen.begin(), kGameScreen.end(), name) != kGameScreen.end()) return 0;
  if (std::find(kEveryPanel.begin(), kEveryPanel.end(), name) != kEveryPanel.end()) return 1;
  return 2;
}

// The sprites that `wanted` picks, added in the one order that lays out the one-page atlas.
engine::SpriteAtlasPtr BuildIcons(const std::function<bool(std::string_view)>& wanted, Packing packing) {
  AtlasBuilder atlas("Icons", packing);
  for (const std::string_view name : kIconNames)
    if (wanted(name)) {
      const auto glyph = [name](Mask& m) { Glyph(std::string(name), m); };
      atlas.Add(std::string(name), name == "gift" ? GiftBadge() : WhiteGlyph(glyph), S);
    }
  if (wanted("button_round")) {
    const Circle round{64, 62, 58}, roundSide{64, 66, 58};
    atlas.Add("button_round", ButtonBase(S, S, round, roundSide), S);
  }
  if (wanted("button_rect")) {
    const RoundRect rect{160, 62, 154, 54, 40}, rectSide{160, 67, 154, 54, 40};
    atlas.Add("button_rect", ButtonBase(320, S, rect, rectSide), S);
  }
  if (wanted("panel")) atlas.Add("panel", Panel(256, 320), 40);
  return atlas.Build();
}

}  // namespace

engine::SpriteAtlasPtr BuildIconAtlas() {
  return BuildIcons([](std::string_view) { return true; }, Packing::Rows);
}

engine::SpriteAtlasPtr BuildIconAtlas(int page) {
  return BuildIcons([page](std::string_view name) { return PageOf(name) == page; }, Packing::Smallest);
}

}  // namespace app::art
