/*
 * Turns digits into signed distance fields in pixels, negative inside the shape and positive
 * outside. A font digit is thresholded into seeds and run through a distance transform; a stroke
 * digit is measured directly from its geometry. An empty field from the font path means nothing
 * was drawn, and the caller chooses the fallback. JoinFields merges finished fields into one wider
 * field.
 */
#include "app/art/glyph_field.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/art/shapes.h"

namespace app::art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFar = 1e7f;  // beyond any squared distance in a glyph, small enough to stay exact

// Exact squared distance transform of one line (Felzenszwalb and Huttenlocher); v and z hold
// room for n and n + 1 entries.
void DistanceLine(const float* f, float* out, int n, int* v, float* z) {
  // v lists the positions whose parabolas form the lower envelope, and z[k] is where parabola v[k]
  // takes over.
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    const float fq = f[q] + static_cast<float>(q) * q;
    float s;
    for (;;) {
      const int p = v[k];
      // Where the parabolas rooted at p and q cross. Two seeds at 0 and 4 give (16 - 0) / 8 = 2,
      // halfway between them.
      s = (fq - (f[p] + static_cast<float>(p) * p)) / (2.f * (q - p));
      // A crossing at or before the start of the last parabola means that one is hidden, so it is
      // dropped and the one before it is tried.
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  // The takeover points are in order, so k only moves forward; the closing infinity stops it at
  // the last parabola.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const float d = static_cast<float>(q - v[k]);
    out[q] = d * d + f[v[k]];
  }
}

// Squared distance from each pixel to the nearest seed (seed pixels hold 0, others kFar).
// Columns without a seed stay far after the first pass, so only the others are run.
void DistanceTransform(std::vector<float>& grid, int w, int h) {
  const int n = std::max(w, h);
  std::vector<float> line(n), result(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    bool seeded = false;
    for (int y = 0; y < h; ++y) seeded |= (line[y] = grid[static_cast<std::size_t>(y) * w + x]) == 0;
    if (!seeded) continue;
    DistanceLine(line.data(), result.data(), h, v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = result[y];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &grid[static_cast<std::size_t>(y) * w];
    // The output needs its own buffer, because DistanceLine may read an input again after writing
    // the output at that position.
    DistanceLine(row, result.data(), w, v.data(), z.data());
    std::copy(result.begin(), result.begin() + w, row);
  }
}

using Stroke = std::function<float(float, float)>;

// Strokes of each digit in a 60 x 100 box (y down), to be drawn 8 units thick either side.
std::vector<Stroke> DigitStrokes(char digit) {
  // The shapes have no thickness of their own; StrokeDigitField adds it when it subtracts half.
  auto ring = [](float cx, float cy, float r) { return Stroke(Outline<Circle>{{cx, cy, r}, 0}); };
  auto line = [](float ax, float ay, float bx, float by) { return Stroke(Capsule{{ax, ay}, {bx, by}, 0}); };
  auto arc = [](float cx, float cy, float r, float a0, float a1) { return Stroke(Arc{cx, cy, r, a0 * kPi, a1 * kPi, 0}); };
  switch (digit) {
    case '0': return {Outline<RoundRect>{{30, 50, 21, 41, 21}, 0}};
    case '1': return {line(34, 9, 34, 91), line(34, 9, 16, 23)};
    // Angles are in units of pi and turn clockwise on screen, as y points down. The arc ends at
    // 2.25 pi, or 45 degrees, at 30 + 21 * 0.707 = 44.8 on both axes, exactly where the diagonal
    // begins.
    case '2': return {arc(30, 30, 21, 1.0f, 2.25f), line(44.8f, 44.8f, 9, 91), line(9, 91, 53, 91)};
    case '3': return {arc(30, 28, 19, 1.05f, 2.5f), arc(30, 69, 22, 1.5f, 2.92f)};
    case '4': return {line(42, 9, 42, 91), line(42, 9, 6, 66), line(6, 66, 56, 66)};
    case '5': return {line(52, 9, 14, 9), line(14, 9, 11, 46), arc(30, 65, 25, 1.25f, 2.85f)};
    case '6': return {ring(30, 67, 23), arc(54, 67, 46, 1.0f, 1.4f)};
    case '7': return {line(6, 9, 54, 9), line(54, 9, 22, 91)};
    case '8': return {ring(30, 28, 19), ring(30, 70, 23)};
    // Serves '9' and any character without a case of its own.
    default: return {ring(30, 33, 23), arc(6, 33, 46, 0.0f, 0.4f)};
  }
}

}  // namespace

GlyphField FontDigitField(engine::FontRasterizer& fonts, char digit, int pixelHeight, int padding) {
  const engine::Image img = fonts.Render(std::string(1, digit), pixelHeight, true);
  if (img.Empty()) return {};
  GlyphField f(img.width + 2 * padding, img.height + 2 * padding, padding);
  std::vector<float> seeds(f.distance.size(), kFar);
  bool ink = false;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y)[3] >= 128) seeds[static_cast<std::size_t>(y + padding) * f.width + x + padding] = 0, ink = true;
  // An empty result, unlike a field full of kFar, lets MakeFields notice the blank glyph and use
  // strokes.
  if (!ink) return {};
  DistanceTransform(seeds, f.width, f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * f.width + x;
      const int ix = x - padding, iy = y - padding;
      const bool onGlyph = ix >= 0 && iy >= 0 && ix < img.width && iy < img.height;
      const float alpha = onGlyph ? img.At(ix, iy)[3] / 255.f : 0.f;
      // Edge pixels keep their anti-aliasing; beyond them the distance to the glyph.
      const float fromEdge = 0.5f - alpha;
      // A half-covered pixel gives 0 and a fully covered one -0.5, however deep it lies. Outside,
      // half a pixel is taken off because seeds are measured centre to centre: a direct neighbour
      // gets 1 - 0.5 = 0.5.
      f.distance[i] = alpha > 0 ? fromEdge : std::sqrt(seeds[i]) - 0.5f;
      if (alpha > 0 && alpha < 0.5f) f.distance[i] = std::min(fromEdge, std::sqrt(seeds[i]) - 0.5f);
    }
  return f;
}

GlyphField StrokeDigitField(char digit, int pixelHeight, int padding) {
  // The 60 x 100 box, 8 units of stroke around it, sits centred in a line of 180 units.
  const float scale = pixelHeight / 180.f, half = 8, left = 14, top = 39;
  // For 80 px the scale is 0.444 and the advance 40 px, the same for every digit.
  const int advance = static_cast<int>(std::lround(90 * scale));
  GlyphField f(advance + 2 * padding, pixelHeight + 2 * padding, padding);
  const std::vector<Stroke> strokes = DigitStrokes(digit);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      // Takes the pixel's centre back into the digit's box, where the strokes are defined.
      const float u = (x + 0.5f - padding) / scale - left, v = (y + 0.5f - padding) / scale - top;
      float d = kFar;
      for (const Stroke& s : strokes) d = std::min(d, s(u, v));
      // The nearest stroke wins; its distance is thickened in box units, then scaled back to
      // pixels.
      f.distance[static_cast<std::size_t>(y) * f.width + x] = (d - half) * scale;
    }
  return f;
}

GlyphField JoinFields(const std::vector<const GlyphField*>& glyphs, int tracking) {
  if (glyphs.empty()) return {};
  const int pad = glyphs.front()->padding;
  int width = 0;
  // Tracking counts only between glyphs. Two that advance 52 px with tracking -4 make 100, and
  // with a padding of 19 the joined field is 138 wide.
  for (std::size_t i = 0; i < glyphs.size(); ++i) width += glyphs[i]->Advance() + (i ? tracking : 0);
  GlyphField out(width + 2 * pad, glyphs.front()->height, pad);
  int origin = 0;
  for (const GlyphField* g : glyphs) {
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < g->width; ++x) {
        const int ox = origin + x;
        if (ox < 0 || ox >= out.width) continue;
        float& d = out.distance[static_cast<std::size_t>(y) * out.width + ox];
        // The minimum is the union of the shapes, so overlapping paddings do not erase a
        // neighbour's ink.
        d = std::min(d, g->At(x, y));
      }
    origin += g->Advance() + tracking;
  }
  return out;
}

}  // namespace app::art
