#include "engine/platform/software_rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Pixels are RGBA bytes, as textures are, read and written as words: red in the low byte.
static_assert(std::endian::native == std::endian::little, "pixels are handled as little-endian words");

// x * y / 255, rounded, for x, y in 0..255.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t v = x * y + 128;
  return (v + (v >> 8)) >> 8;
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

inline std::uint32_t LoadTexel(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Straight-alpha "over" of a colour onto an opaque pixel: red and blue side by side in one word,
// green in another, each rounded exactly.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = (src & 0xFF00u) * a + (dst & 0xFF00u) * ia + 0x8000u;
  g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
  return 0xFF000000u | rb | g;
}

// A texel, tinted, onto a pixel.
inline void Plot(std::uint32_t& dst, std::uint32_t texel, std::uint32_t tr, std::uint32_t tg, std::uint32_t tb,
                 std::uint32_t ta) {
  const std::uint32_t a = Mul255(texel >> 24, ta);
  if (a == 0) return;
  const std::uint32_t c = Pack(Mul255(texel & 255, tr), Mul255((texel >> 8) & 255, tg), Mul255((texel >> 16) & 255, tb));
  dst = a == 255 ? c : Over(dst, c, a);
}

// An untinted texel onto a pixel: most sprites, and mostly opaque.
inline void PlotWhite(std::uint32_t& dst, std::uint32_t texel) {
  const std::uint32_t a = texel >> 24;
  if (a == 255)
    dst = texel;
  else if (a != 0)
    dst = Over(dst, texel, a);
}

inline std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.f)); }

bool Same(const Vertex& a, const Vertex& b) { return a.position == b.position && a.uv == b.uv && a.color == b.color; }

// The six vertices DrawList::AddQuad writes (corners 0 1 2, 0 2 3), the quad's edges along the
// screen's axes, the texture's along the quad's, one colour: a sprite, a text or a panel.
bool IsAlignedQuad(const Vertex* v, std::uint32_t count) {
  if (count != 6 || !Same(v[3], v[0]) || !Same(v[4], v[2])) return false;
  const Vertex &c0 = v[0], &c1 = v[1], &c2 = v[2], &c3 = v[5];
  return c0.position.y == c1.position.y && c2.position.y == c3.position.y && c0.position.x == c3.position.x &&
         c1.position.x == c2.position.x && c0.uv.y == c1.uv.y && c2.uv.y == c3.uv.y && c0.uv.x == c3.uv.x && c1.uv.x == c2.uv.x &&
         c0.color == c1.color && c0.color == c2.color && c0.color == c3.color;
}

// v clamped to [0, size] before it becomes an int: positions may be huge, or not numbers at all.
int ClampToInt(float v, int size) {
  if (!(v > 0)) return 0;  // also NaN
  return v < static_cast<float>(size) ? static_cast<int>(v) : size;
}

// The pixels whose centres lie in [min(a, b), max(a, b)), clipped to [low, high).
void PixelSpan(float a, float b, int low, int high, int& first, int& end) {
  first = std::max(low, ClampToInt(std::ceil(std::min(a, b) - 0.5f), high));
  end = std::max(first, ClampToInt(std::ceil(std::max(a, b) - 0.5f), high));
}

int Texel(float uv, int size) { return std::min(ClampToInt(std::floor(uv * size), size), size - 1); }

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void SoftwareRasterizer::Draw(const DrawList& list, std::uint32_t* frame, int width, int height, int pitch) {
  Draw(list, frame, width, height, pitch, {0, 0, width, height});
}

void SoftwareRasterizer::Draw(const DrawList& list, std::uint32_t* frame, int width, int height, int pitch,
                              const PixelRect& clip) {
  frame_ = frame, pitch_ = pitch;
  clip_ = clip.Clipped({0, 0, std::max(0, width), std::max(0, height)});
  if (clip_.Empty()) return;
  const Color c = list.clearColor;
  const std::uint32_t clear = Pack(Channel(c.r), Channel(c.g), Channel(c.b));
  for (int y = clip_.y0; y < clip_.y1; ++y) std::fill(Row(y) + clip_.x0, Row(y) + clip_.x1, clear);
  const auto& vertices = list.Vertices();
  for (const DrawItem& item : list.Items()) {
    if (item.texture && !Usable(item.texture)) continue;
    const Vertex* v = &vertices[item.firstVertex];
    if (IsAlignedQuad(v, item.vertexCount)) {
      DrawQuad(v, item.texture);
      continue;
    }
    for (std::uint32_t i = 0; i + 2 < item.vertexCount; i += 3) DrawTriangle(v[i], v[i + 1], v[i + 2], item.texture);
  }
}

bool SoftwareRasterizer::Usable(const Texture* t) {
  const Image& img = t->Pixels();
  if (img.WellFormed()) return true;
  if (badTextures_.insert({t->id, t->version}).second)
    Log::Error("render: cannot draw texture " + std::to_string(t->id) + " (" + std::to_string(img.width) + "x" +
               std::to_string(img.height) + "): malformed image");
  return false;
}

void SoftwareRasterizer::DrawQuad(const Vertex* v, const Texture* texture) {
  const Vertex &c0 = v[0], &c1 = v[1], &c3 = v[5];  // bottom-left, bottom-right, top-left
  int x0, x1, y0, y1;
  PixelSpan(c0.position.x, c1.position.x, clip_.x0, clip_.x1, x0, x1);
  PixelSpan(c0.position.y, c3.position.y, clip_.y0, clip_.y1, y0, y1);
  const std::uint32_t r = Channel(c0.color.r), g = Channel(c0.color.g), b = Channel(c0.color.b), a = Channel(c0.color.a);
  if (x0 >= x1 || y0 >= y1 || a == 0) return;

  if (!texture) {
    const std::uint32_t colour = Pack(r, g, b);
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = Row(y);
      if (a == 255)
        std::fill(row + x0, row + x1, colour);
      else
        for (int x = x0; x < x1; ++x) row[x] = Over(row[x], colour, a);
    }
    return;
  }

  // uv runs linearly from corner to corner; each pixel takes the texel under its centre.
  const Image& img = texture->Pixels();
  const float du = (c1.uv.x - c0.uv.x) / (c1.position.x - c0.position.x);
  const float dv = (c3.uv.y - c0.uv.y) / (c3.position.y - c0.position.y);
  columns_.resize(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) columns_[x - x0] = Texel(c0.uv.x + (x + 0.5f - c0.position.x) * du, img.width) * 4;
  const bool white = r == 255 && g == 255 && b == 255 && a == 255;
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const int ty = Texel(c0.uv.y + (y + 0.5f - c0.position.y) * dv, img.height);
    const std::uint8_t* texRow = &img.pixels[static_cast<std::size_t>(ty) * img.width * 4];
    std::uint32_t* row = Row(y) + x0;
    if (white)
      for (int i = 0; i < n; ++i) PlotWhite(row[i], LoadTexel(texRow + columns_[i]));
    else
      for (int i = 0; i < n; ++i) Plot(row[i], LoadTexel(texRow + columns_[i]), r, g, b, a);
  }
}

void SoftwareRasterizer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture) {
  const float area = Edge(a.position, b.position, c.position);
  if (area == 0 || !std::isfinite(area)) return;
  // Ordered so that inside is where every edge function is positive.
  const Vertex& p0 = a;
  const Vertex& p1 = area > 0 ? b : c;
  const Vertex& p2 = area > 0 ? c : b;
  const float inv = 1.f / std::abs(area);
  // Top-left rule: a pixel centre exactly on an edge belongs to one of the two triangles.
  const auto owns = [](Vec2 from, Vec2 to) { return (from.y == to.y && to.x < from.x) || to.y < from.y; };
  const bool own0 = owns(p1.position, p2.position), own1 = owns(p2.position, p0.position), own2 = owns(p0.position, p1.position);
  const auto inside = [](float w, bool own) { return w > 0 || (w == 0 && own); };

  int x0, x1, y0, y1;
  const auto [minX, maxX] = std::minmax({p0.position.x, p1.position.x, p2.position.x});
  const auto [minY, maxY] = std::minmax({p0.position.y, p1.position.y, p2.position.y});
  PixelSpan(minX, maxX + 1, clip_.x0, clip_.x1, x0, x1);
  PixelSpan(minY, maxY + 1, clip_.y0, clip_.y1, y0, y1);
  const Image* img = texture ? &texture->Pixels() : nullptr;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float w0 = Edge(p1.position, p2.position, p), w1 = Edge(p2.position, p0.position, p),
                  w2 = Edge(p0.position, p1.position, p);
      if (!inside(w0, own0) || !inside(w1, own1) || !inside(w2, own2)) continue;
      const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
      const auto mix = [&](float Color::*ch) { return Channel(p0.color.*ch * l0 + p1.color.*ch * l1 + p2.color.*ch * l2); };
      const std::uint32_t r = mix(&Color::r), g = mix(&Color::g), b = mix(&Color::b), al = mix(&Color::a);
      if (!img) {
        if (al != 0) row[x] = Over(row[x], Pack(r, g, b), al);
        continue;
      }
      const float u = p0.uv.x * l0 + p1.uv.x * l1 + p2.uv.x * l2, v = p0.uv.y * l0 + p1.uv.y * l1 + p2.uv.y * l2;
      Plot(row[x], LoadTexel(img->At(Texel(u, img->width), Texel(v, img->height))), r, g, b, al);
    }
  }
}

}  // namespace engine
