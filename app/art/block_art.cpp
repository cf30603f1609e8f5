#include "app/art/block_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/art/atlas_builder.h"
#include "app/art/raster.h"
#include "app/art/remakeable_atlas.h"

namespace app::art {

const std::array<std::uint32_t, kBlockColourCount> kBlockColours = {0xEE3B3B, 0xFF8A1E, 0xFFD21F, 0x9BDB22, 0x2FC456,
                                                                    0x17C3B2, 0x2AB1F5, 0x3A5BEF, 0x9148E8, 0xF04BA8};

namespace {

constexpr int S = kBlockPixels;
constexpr float kCentre = S / 2.f;
constexpr float kBevel = 13;
const RoundRect kOuter{kCentre, kCentre, S / 2.f - 2.5f, S / 2.f - 2.5f, 18};

// How light falls on a block, independent of its colour: coverage, a shade (0 darkest, 1 the
// colour itself, 2 lightest) and a white highlight on top. Every colour is one cheap pass over it.
struct Material {
  std::vector<float> cover, shade, white;
  Material() : cover(S * S, 0.f), shade(S * S, 1.f), white(S * S, 0.f) {}
};

Material BlockMaterial() {
  Material m;
  const Vec2 light{-0.55f, -0.83f};  // towards the upper left
  const RoundRect face{kCentre, kCentre, kOuter.hw - kBevel, kOuter.hh - kBevel, 8};
  const Ellipse gloss{kCentre, kCentre - 58, 78, 70};
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const std::size_t i = static_cast<std::size_t>(y) * S + x;
      const float d = kOuter(px, py);
      m.cover[i] = Coverage(d);
      if (m.cover[i] <= 0) continue;
      const float depth = -d;
      // Bevel: each slope lit by its facing; the face: a gentle dome, lighter at the top.
      const Vec2 n = NormalAt(kOuter, px, py);
      const float lambert = n.x * light.x + n.y * light.y;
      const float bevelShade = 1 + 0.6f * lambert;
      const float faceShade = 1.14f - 0.26f * (py / S) + 0.1f * std::max(0.f, 1 - Len(px - kCentre, py - kCentre * 0.9f) / 50);
      const float onFace = Smoothstep(-1.2f, 1.2f, -face(px, py));
      float shade = bevelShade + (faceShade - bevelShade) * onFace;
      // A crisp dark rim holds the edge; a thin light line sits where bevel meets face.
      shade *= 0.45f + 0.55f * Smoothstep(0.3f, 2.6f, depth);
      const float seam = std::max(0.f, 1 - std::abs(face(px, py) + 0.5f) / 1.3f);
      float white = seam * 0.18f * std::max(0.f, -n.y);
      // Glass gloss over the upper face, fading downwards.
      const float inGloss = Coverage(std::max(gloss(px, py), face(px, py) + 2));
      white += inGloss * (0.34f - 0.26f * Smoothstep(face.cy - face.hh, kCentre, py));
      // Light caught in the lower part of the face, as in cut glass.
      white += 0.1f * onFace * Smoothstep(face.cy + face.hh * 0.3f, face.cy + face.hh, py);
      // A small glint in the upper-left corner of the bevel.
      white += 0.85f * std::max(0.f, 1 - Len(px - 19, py - 17) / 7.5f);
      m.shade[i] = shade;
      m.white[i] = std::min(white, 1.f);
    }
  return m;
}

// The star on a star block.
Offset<Polygon> StarShape() { return {Star(kCentre, kCentre + 2, 33, 0.5f), 4}; }

// The star form: a white star with a dark outline and shadow in the block's own hue.
Material StarMaterial(const Material& base) {
  Material m = base;
  const auto star = StarShape();
  const auto shadow = Moved<decltype(star)>{star, 0, 4};
  ForPixels(shadow.Bounds().Grown(8), S, S, [&](int x, int y, float px, float py) {
    const std::size_t i = static_cast<std::size_t>(y) * S + x;
    const float d = star(px, py);
    const float dropShadow = Coverage(shadow(px, py) - 2) * 0.5f;
    const float rim = Coverage(d - 3);
    const float fill = Coverage(d);
    float shade = m.shade[i] * (1 - dropShadow * 0.6f * (1 - fill));
    shade += (0.35f - shade) * rim * (1 - fill);
    m.shade[i] = shade;
    const float starWhite = 1 - 0.16f * Smoothstep(kCentre - 30, kCentre + 34, py);
    m.white[i] = m.white[i] * (1 - rim) + starWhite * fill;
  });
  return m;
}

// A colour's ramp from its deep shadow (shade 0) through itself (1) to its light tone (2).
class Ramp {
 public:
  static constexpr int kSteps = 256;
  explicit Ramp(Rgba c) {
    const Rgba dark{c.r * 0.3f, c.g * 0.3f, c.b * 0.36f, 1}, light = Mix(c, Rgba{1, 1, 1, 1}, 0.62f);
    for (int i = 0; i < kSteps; ++i) {
      const float shade = 2.f * i / (kSteps - 1);
      const Rgba v = shade < 1 ? Mix(dark, c, shade) : Mix(c, light, shade - 1);
      steps_[i] = {Byte(v.r), Byte(v.g), Byte(v.b)};
    }
  }
  static int Step(float shade) { return std::clamp(static_cast<int>(shade * (kSteps - 1) / 2 + 0.5f), 0, kSteps - 1); }
  static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }
  const std::array<std::uint8_t, 3>& operator[](int step) const { return steps_[step]; }

 private:
  std::array<std::array<std::uint8_t, 3>, kSteps> steps_;
};

// The material in bytes: each colour is then a table look-up and a blend towards white.
struct Shading {
  std::vector<std::uint8_t> step, white, alpha;
  explicit Shading(const Material& m) : step(S * S), white(S * S), alpha(S * S) {
    for (std::size_t i = 0; i < step.size(); ++i)
      step[i] = static_cast<std::uint8_t>(Ramp::Step(m.shade[i])), white[i] = Ramp::Byte(m.white[i]),
      alpha[i] = Ramp::Byte(m.cover[i]);
  }
};

// Straight to 8-bit pixels; the transparent ones carry the rim's colour so filtered edges stay
// clean.
engine::Image Paint(const Shading& m, Rgba colour) {
  const Ramp ramp(colour);
  const std::array<std::uint8_t, 3> rim = ramp[Ramp::Step(0.45f)];
  engine::Image img(S, S);
  std::uint8_t* o = img.pixels.data();
  for (std::size_t i = 0; i < m.step.size(); ++i, o += 4) {
    const auto& c = m.alpha[i] ? ramp[m.step[i]] : rim;
    const int w = m.white[i];
    for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(c[k] + ((255 - c[k]) * w + 127) / 255);
    o[3] = m.alpha[i];
  }
  return img;
}

enum class Pattern { Rows, Columns, Checker, Diagonals, Frame };

struct Symbol {
  Pattern pattern;
  bool lightInk;
};

// Colours of about the same lightness get different patterns or inks of opposite lightness.
constexpr std::array<Symbol, kBlockColourCount> kSymbols = {{{Pattern::Rows, true},
                                                             {Pattern::Rows, false},
                                                             {Pattern::Checker, false},
                                                             {Pattern::Columns, false},
                                                             {Pattern::Diagonals, true},
                                                             {Pattern::Diagonals, false},
                                                             {Pattern::Frame, true},
                                                             {Pattern::Columns, true},
                                                             {Pattern::Checker, true},
                                                             {Pattern::Frame, false}}};
constexpr float kPeriod = S / 5.f;
constexpr float kInkOpacity = 0.8f;

// Coverage of the bands of a stripe pattern along t: half of each period.
float Band(float t) {
  const float d = std::abs(std::fmod(t + 1000 * kPeriod, kPeriod) - kPeriod / 2) - kPeriod / 4;
  return Coverage(d);
}

float PatternCover(Pattern p, float x, float y) {
  switch (p) {
    case Pattern::Rows: return Band(y);
    case Pattern::Columns: return Band(x);
    case Pattern::Diagonals: return Band((x + y) * 0.7071f);
    case Pattern::Checker: {
      const float a = Band(x), b = Band(y);
      return a + b - 2 * a * b;
    }
    case Pattern::Frame: return 1 - Coverage(RoundRect{kCentre, kCentre, 34, 34, 8}(x, y));
  }
  return 0;
}

// The colour's pattern over the block, inside its rim (and outside a star form's star).
void DrawSymbol(engine::Image& img, int colour, bool star) {
  const Symbol sym = kSymbols[colour];
  const float ink = sym.lightInk ? 255 : 18;
  const RoundRect inside{kCentre, kCentre, kOuter.hw - 6, kOuter.hh - 6, 12};
  const auto starShape = StarShape();
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float cover = PatternCover(sym.pattern, px, py) * Coverage(inside(px, py));
      if (star) cover *= 1 - Coverage(starShape(px, py) - 4);
      if (cover <= 0) continue;
      std::uint8_t* o = img.At(x, y);
      const float a = cover * kInkOpacity;
      for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(o[k] + (ink - o[k]) * a + 0.5f);
    }
}

// A round bomb with fuse cap, fuse and a burning spark, on a dark block.
void DrawBomb(Canvas& c) {
  const Circle body{60, 72, 33};
  Mask shadow(S, S);
  shadow.Add(Moved<Circle>{body, 2, 5});
  c.FillMask(shadow.Blurred(3), Hex(0x000000, 0.55f));
  c.Glow(Offset<Circle>{body, -6}, Hex(0xFF6A3D, 0.3f), 18);
  c.Fill(body, RadialGradient{48, 58, 46, Hex(0x6A7390), Hex(0x101218)});
  c.Fill(Outline<Circle>{body, 2}, Hex(0x07080B, 0.8f));
  // Rim light on the lower right, a specular glint on the upper left.
  c.Fill(Intersect<Outline<Offset<Circle>>, Circle>{{Offset<Circle>{body, -3}, 2.5f}, {80, 94, 30}}, Hex(0x9FB6FF, 0.45f));
  c.Glow(Ellipse{47, 57, 7, 5}, Hex(0xFFFFFF, 0.75f), 6);
  // Fuse cap: a short metal collar pointing up and to the right.
  const Polygon cap{{{74, 38}, {90, 54}, {80, 64}, {64, 48}}};
  c.Fill(Offset<Polygon>{cap, 1.5f}, LinearGradient{66, 42, 86, 60, Hex(0xC8CEDB), Hex(0x5C6475)});
  c.Fill(Outline<Offset<Polygon>>{{cap, 1.5f}, 1.5f}, Hex(0x1A1C24, 0.7f));
  // Fuse and spark.
  c.Fill(Arc{96, 40, 13, 3.14159f * 0.75f, 3.14159f * 1.6f, 3.5f}, Hex(0xD9B477));
  const float sx = 96 + 13 * std::cos(3.14159f * 1.6f), sy = 40 + 13 * std::sin(3.14159f * 1.6f);
  c.Glow(Circle{sx, sy, 5}, Hex(0xFF8A1E, 0.6f), 20);
  c.Fill(Offset<Polygon>{Star(sx, sy, 17, 0.3f, 8, 10), 0.5f}, Hex(0xFFC93C));
  c.Fill(Star(sx, sy, 11, 0.38f, 4, 45), Hex(0xFFF3B0));
  c.Fill(Circle{sx, sy, 3.5f}, Hex(0xFFFFFF));
}

}  // namespace

engine::SpriteAtlasPtr BuildBlockAtlas(bool symbols) {
  const Material plain = BlockMaterial();
  const Shading plainBytes(plain), starBytes(StarMaterial(plain));
  AtlasBuilder atlas("Blocks");
  for (int i = 0; i < kBlockColourCount; ++i) {
    const Rgba colour = Hex(kBlockColours[i]);
    const std::string name = "kc_" + std::to_string(i);
    engine::Image block = Paint(plainBytes, colour), starBlock = Paint(starBytes, colour);
    if (symbols) DrawSymbol(block, i, false), DrawSymbol(starBlock, i, true);
    atlas.Add(name, std::move(block), S);
    atlas.Add(name + "_2", std::move(starBlock), S);
  }
  engine::Image bomb = Paint(plainBytes, Hex(0x3B3552));
  Canvas emblem(S, S);
  DrawBomb(emblem);
  emblem.DrawOnto(bomb);
  atlas.Add("kc_bomb", std::move(bomb), S);
  return atlas.Build();
}

engine::Image BlockSilhouette(bool star) {
  Canvas c(S, S);
  if (star)
    c.Fill(Subtract<RoundRect, Offset<Polygon>>{kOuter, StarShape()}, Rgba{1, 1, 1, 1});
  else
    c.Fill(kOuter, Rgba{1, 1, 1, 1});
  return c.ToImage();
}

void RepaintBlockAtlas(engine::SpriteAtlas& atlas, bool symbols) {
  const engine::SpriteAtlasPtr fresh = BuildBlockAtlas(symbols);
  const engine::SpritePtr from = fresh->Get("kc_0"), to = atlas.Get("kc_0");
  if (!from || !to || !to->texture) return;
  to->texture->image = std::move(from->texture->image);  // the same layout: every sprite keeps its place
  to->texture->remake = RemakeOf([symbols] { return BuildBlockAtlas(symbols); }, "kc_0");
  ++to->texture->version;
}

engine::Image BlockPicture(int colour, bool star, bool symbols) {
  const Material plain = BlockMaterial();
  engine::Image img = Paint(Shading(star ? StarMaterial(plain) : plain), Hex(kBlockColours[colour]));
  if (symbols) DrawSymbol(img, colour, star);
  return img;
}

}  // namespace app::art
