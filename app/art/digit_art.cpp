#include "app/art/digit_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/art/atlas_builder.h"
#include "app/art/glyph_field.h"
#include "app/art/raster.h"
#include "engine/core/log.h"

namespace app::art {
namespace {

constexpr int kDigitPixels = 80, kComboPixels = 104;
constexpr float kPixelsPerUnit = 128;
constexpr float kDigitTracking = 0.05f;  // clear space between set digits, a share of the height

// Fill gradient top to bottom, a dark outline, an optional light outer ring and a drop shadow;
// widths are shares of the line height.
struct DigitStyle {
  Rgba top, mid, bottom;
  Rgba outline;
  float outlineWidth;
  Rgba ring;
  float ringWidth;
  float shadowDrop;
  float gloss;
};

const DigitStyle kYellow{Hex(0xFFF6A6), Hex(0xFFD320), Hex(0xFF9408), Hex(0x6E2A00), 0.07f, {}, 0, 0.05f, 0.28f};
const DigitStyle kWhite{Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xD3DDF2), Hex(0x19204D), 0.065f, {}, 0, 0.05f, 0};
const DigitStyle kCombo{Hex(0xFFE66B), Hex(0xFF8A1E), Hex(0xE5261C), Hex(0x4E0905), 0.065f, Hex(0xFFF4D6), 0.04f, 0.05f, 0.3f};

using DigitFields = std::array<GlyphField, 10>;

// Room for everything drawn outside the ink, plus two spare pixels. The combo style at 104 px
// needs 0.155 * 104 = 16.12, rounded up to 17, so its padding is 19.
int PaddingFor(const DigitStyle& s, int pixels) {
  return static_cast<int>(std::ceil((s.outlineWidth + s.ringWidth + s.shadowDrop) * pixels)) + 2;
}

DigitFields MakeFields(engine::FontRasterizer* fonts, int pixels, int padding) {
  DigitFields out;
  for (int d = 0; d < 10; ++d) {
    const char c = static_cast<char>('0' + d);
    if (fonts) out[d] = FontDigitField(*fonts, c, pixels, padding);
    if (fonts && out[d].distance.empty())
      engine::Log::Warning(std::string("art: the font drew no ") + c + ", drawn from strokes");
    if (out[d].distance.empty()) out[d] = StrokeDigitField(c, pixels, padding);
  }
  return out;
}

engine::Image Styled(const GlyphField& f, const DigitStyle& s, int pixels) {
  // Both are distances from the glyph's edge, so the ring includes the outline: 6.76 and 10.92 px
  // for the combo style. Without a ring the two are equal.
  const float outline = s.outlineWidth * pixels, ring = outline + s.ringWidth * pixels;
  const int drop = static_cast<int>(std::lround(s.shadowDrop * pixels));
  // The gradient spans the ink, whatever the line's ascent and descent.
  int inkTop = f.height, inkBottom = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (f.At(x, y) < 0) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
  const VerticalGradient3 fill{static_cast<float>(inkTop), static_cast<float>(inkBottom), 0.45f, s.top, s.mid, s.bottom};
  const float glossEnd = inkTop + (inkBottom - inkTop) * 0.42f;
  const Rgba shadow = Hex(0x000000, 0.45f), gloss = Hex(0xFFFFFF, s.gloss);
  engine::Image img(f.width, f.height);
  for (int y = 0; y < f.height; ++y) {
    // The gradient runs vertically, so one colour serves the whole row.
    const Rgba rowFill = fill(0, y + 0.5f);
    const float rowGloss = y < glossEnd ? Smoothstep(glossEnd, inkTop, y) : 0.f;
    for (int x = 0; x < f.width; ++x) {
      const float d = f.At(x, y);
      PixelStack p;
      // Reading the field drop rows higher moves the shadow down by that much. It is cut at the
      // ring's distance, the outermost edge of the figure.
      p.Over(shadow, Coverage(f.At(x, y - drop) - ring));
      // Farther out only the shadow can show. Inside, the layers go from widest to narrowest, each
      // leaving a band of the one below visible.
      if (d <= ring + 1) {
        if (s.ringWidth > 0) p.Over(s.ring, Coverage(d - ring));
        p.Over(s.outline, Coverage(d - outline));
        p.Over(rowFill, Coverage(d));
        if (rowGloss > 0) p.Over(gloss, rowGloss * Coverage(d + pixels * 0.03f));
      }
      p.Store(img.At(x, y), s.ringWidth > 0 ? s.ring : s.outline);
    }
  }
  return img;
}

// The columns that show anything, with `margin` clear ones each side. The font's advance leaves
// room around a narrow digit ("1") and the outline's padding more: score digits are set side by
// side, so their sprites hold just the digit and a number reads as one word.
engine::Image CroppedToInk(const engine::Image& img, int margin) {
  int first = img.width, last = -1;
  for (int x = 0; x < img.width; ++x)
    for (int y = 0; y < img.height; ++y)
      if (img.At(x, y)[3] > 0) {
        first = std::min(first, x), last = std::max(last, x);
        break;
      }
  if (last < first) return img;
  const int from = std::max(0, first - margin), to = std::min(img.width, last + 1 + margin);
  engine::Image out(to - from, img.height);
  for (int y = 0; y < img.height; ++y) std::copy_n(img.At(from, y), static_cast<std::size_t>(out.width) * 4, out.At(0, y));
  return out;
}

engine::SpriteAtlasPtr DigitAtlas(const char* name, const DigitFields& fields, const DigitStyle& style) {
  AtlasBuilder atlas(name);
  const int margin = static_cast<int>(std::lround(kDigitPixels * kDigitTracking / 2));
  for (int d = 0; d < 10; ++d)
    atlas.Add(std::to_string(d), CroppedToInk(Styled(fields[d], style, kDigitPixels), margin), kPixelsPerUnit);
  return atlas.Build();
}

engine::SpriteAtlasPtr ComboAtlas(const DigitFields& fields) {
  AtlasBuilder atlas("Combo");
  // Comes to -4 px, pulling neighbouring digits slightly together.
  const int tracking = -static_cast<int>(kComboPixels * 0.04f);
  for (int n = kComboMin; n <= kComboMax; ++n) {
    std::vector<const GlyphField*> glyphs;
    for (const char c : std::to_string(n)) glyphs.push_back(&fields[c - '0']);
    // Joining before styling gives a number such as 12 one continuous outline; styling each digit
    // first would lay one digit's outline over its neighbour.
    atlas.Add(std::to_string(n), Styled(JoinFields(glyphs, tracking), kCombo, kComboPixels), kPixelsPerUnit);
  }
  return atlas.Build();
}

}  // namespace

DigitAtlases BuildDigitAtlases(engine::FontRasterizer* fonts) {
  if (!fonts) engine::Log::Info("art: no font rasteriser, digits drawn from strokes");
  const DigitFields digits =
      MakeFields(fonts, kDigitPixels, std::max(PaddingFor(kYellow, kDigitPixels), PaddingFor(kWhite, kDigitPixels)));
  return {DigitAtlas("DigitsYellow", digits, kYellow), DigitAtlas("DigitsWhite", digits, kWhite), BuildComboAtlas(fonts)};
}

engine::SpriteAtlasPtr BuildComboAtlas(engine::FontRasterizer* fonts) {
  return ComboAtlas(MakeFields(fonts, kComboPixels, PaddingFor(kCombo, kComboPixels)));
}

}  // namespace app::art
