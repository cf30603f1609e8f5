#pragma once
// A small raster for generated art: a canvas of premultiplied float pixels that shapes (see
// shapes.h) are blended onto with anti-aliased edges, paints (solid, linear and radial
// gradients), soft glows, and a coverage mask for glyph-like art with blurred shadows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/art/shapes.h"
#include "engine/gfx/image.h"

namespace app::art {

// Straight-alpha colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline float Smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose edge is d pixels away (d < 0 inside).
inline float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

struct Solid {
  Rgba colour;
  Rgba operator()(float, float) const { return colour; }
};

// From c0 at (x0, y0) to c1 at (x1, y1), clamped beyond.
struct LinearGradient {
  float x0, y0, x1, y1;
  Rgba c0, c1;
  Rgba operator()(float x, float y) const {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
    return Mix(c0, c1, std::clamp(t, 0.f, 1.f));
  }
};

// Three stops: c0 at the start, c1 at mid (0..1), c2 at the end.
struct VerticalGradient3 {
  float y0, y1, mid;
  Rgba c0, c1, c2;
  Rgba operator()(float, float y) const {
    const float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
    return t < mid ? Mix(c0, c1, t / mid) : Mix(c1, c2, (t - mid) / (1 - mid));
  }
};

struct RadialGradient {
  float cx, cy, radius;
  Rgba inner, outer;
  Rgba operator()(float x, float y) const { return Mix(inner, outer, std::clamp(Len(x - cx, y - cy) / radius, 0.f, 1.f)); }
};

// One pixel built up layer by layer (premultiplied), for art composed pixel by pixel without a
// canvas.
struct PixelStack {
  float r = 0, g = 0, b = 0, a = 0;
  void Over(Rgba c, float coverage) {
    const float k = c.a * coverage, keep = 1 - k;
    r = c.r * k + r * keep, g = c.g * k + g * keep, b = c.b * k + b * keep, a = k + a * keep;
  }
  // Straight-alpha bytes; a transparent pixel takes the edge colour so filtering stays clean.
  void Store(std::uint8_t* out, Rgba edge) const {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    if (a <= 1e-4f) {
      out[0] = byte(edge.r), out[1] = byte(edge.g), out[2] = byte(edge.b), out[3] = 0;
      return;
    }
    const float inv = 1 / a;
    out[0] = byte(r * inv), out[1] = byte(g * inv), out[2] = byte(b * inv), out[3] = byte(a);
  }
};

// A picture composed pixel by pixel in one pass: layers(stack, centreX, centreY) puts its layers
// on each pixel's stack; transparent pixels take the edge colour.
template <class Layers>
engine::Image Compose(int width, int height, Rgba edge, Layers layers) {
  engine::Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      PixelStack p;
      layers(p, x + 0.5f, y + 0.5f);
      p.Store(img.At(x, y), edge);
    }
  return img;
}

// How much of a soft halo of the given radius reaches a point d pixels outside a shape.
inline float Halo(float d, float radius) {
  const float t = std::max(0.f, d) / radius;
  return t < 1 ? (1 - t) * (1 - t) : 0.f;
}

// Calls fn(x, y, centreX, centreY) for the pixels of a w x h raster that the box touches.
template <class Fn>
void ForPixels(Box b, int w, int h, Fn fn) {
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - 1))), y0 = std::max(0, static_cast<int>(std::floor(b.y0 - 1)));
  const int x1 = std::min(w, static_cast<int>(std::ceil(b.x1 + 1))), y1 = std::min(h, static_cast<int>(std::ceil(b.y1 + 1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) fn(x, y, x + 0.5f, y + 0.5f);
}

// Single-channel coverage 0..1, for glyphs that get a shadow or outline before colouring.
class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), v_(static_cast<std::size_t>(width) * height, 0.f) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0.f : v_[static_cast<std::size_t>(y) * width_ + x];
  }
  float& Ref(int x, int y) { return v_[static_cast<std::size_t>(y) * width_ + x]; }

  template <class Shape>
  void Add(const Shape& s) {
    ForBox(s.Bounds(), [&](int x, int y, float cx, float cy) {
      float& v = Ref(x, y);
      v = std::max(v, Coverage(s(cx, cy)));
    });
  }
  template <class Shape>
  void Cut(const Shape& s) {
    ForBox(s.Bounds(), [&](int x, int y, float cx, float cy) { Ref(x, y) *= 1 - Coverage(s(cx, cy)); });
  }
  // A box blur of the given radius run twice (close to a gaussian).
  Mask Blurred(int radius) const;

 private:
  template <class Fn>
  void ForBox(Box b, Fn fn) {
    ForPixels(b, width_, height_, fn);
  }

  int width_, height_;
  std::vector<float> v_;
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.f) {}
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Blends the paint over every pixel the shape covers.
  template <class Shape, class Paint>
  void Fill(const Shape& s, const Paint& paint, float opacity = 1) {
    ForBox(s.Bounds(), [&](int x, int y, float cx, float cy) {
      const float cov = Coverage(s(cx, cy)) * opacity;
      if (cov > 0) Blend(x, y, paint(cx, cy), cov);
    });
  }
  template <class Shape>
  void Fill(const Shape& s, Rgba colour, float opacity = 1) {
    Fill(s, Solid{colour}, opacity);
  }
  // A soft halo: full colour inside the shape, fading out over radius pixels beyond its edge.
  template <class Shape>
  void Glow(const Shape& s, Rgba colour, float radius) {
    ForBox(s.Bounds().Grown(radius), [&](int x, int y, float cx, float cy) { Blend(x, y, colour, Halo(s(cx, cy), radius)); });
  }
  // The mask's coverage in one colour, moved by (dx, dy) pixels.
  void FillMask(const Mask& m, Rgba colour, int dx = 0, int dy = 0);
  // Draws a picture over the canvas with its top-left corner at (x, y).
  void DrawImage(const engine::Image& picture, int x, int y);
  // Keeps only what lies inside the shape, its edge anti-aliased.
  template <class Shape>
  void ClipTo(const Shape& s) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const float keep = Coverage(s(x + 0.5f, y + 0.5f));
        float* p = At(x, y);
        for (int c = 0; c < 4; ++c) p[c] *= keep;
      }
  }
  // Draws this canvas over a picture of the same size.
  void DrawOnto(engine::Image& base) const;
  // A smaller copy, each pixel the average of the area it covers (any ratio, not only whole ones).
  Canvas Downscaled(int width, int height) const;

  // Straight-alpha 8-bit pixels; transparent pixels take their neighbours' colour so filtering
  // never pulls a dark fringe into edges.
  engine::Image ToImage() const;

  // Premultiplied pixel (r, g, b, a).
  const float* At(int x, int y) const { return &px_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
  float* At(int x, int y) { return &px_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

  void Blend(int x, int y, Rgba c, float coverage) {
    if (coverage <= 0) return;
    float* p = At(x, y);
    const float a = c.a * coverage, k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }

 private:
  template <class Fn>
  void ForBox(Box b, Fn fn) {
    ForPixels(b, width_, height_, fn);
  }

  int width_, height_;
  std::vector<float> px_;
};

}  // namespace app::art
