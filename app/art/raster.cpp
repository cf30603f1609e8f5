#include "app/art/raster.h"

namespace app::art {
namespace {

// One box-blur pass along rows (horizontal) or columns, with a running sum.
std::vector<float> BoxPass(const std::vector<float>& in, int w, int h, int radius, bool horizontal) {
  std::vector<float> out(in.size(), 0.f);
  const int lines = horizontal ? h : w, length = horizontal ? w : h;
  const std::size_t step = horizontal ? 1 : static_cast<std::size_t>(w);
  // The divisor stays the full window at the borders too, where outside pixels count as 0, so
  // coverage fades there.
  const float scale = 1.f / (2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    const std::size_t base = horizontal ? static_cast<std::size_t>(l) * w : static_cast<std::size_t>(l);
    auto at = [&](int i) { return i < 0 || i >= length ? 0.f : in[base + i * step]; };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      out[base + i * step] = sum * scale;
      // Slides the window from i to i + 1. With radius 1 at i = 4 it holds 3 to 5, then gains 6
      // and drops 3.
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
  return out;
}

// Adding 0.5 rounds to nearest: 0.5 gives 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

}  // namespace

Mask Mask::Blurred(int radius) const {
  if (radius <= 0) return *this;
  Mask out(width_, height_);
  std::vector<float> v = v_;
  // Two rounds spread coverage up to twice the radius, so radius 4 reaches 8 px.
  for (int pass = 0; pass < 2; ++pass) {
    v = BoxPass(v, width_, height_, radius, true);
    v = BoxPass(v, width_, height_, radius, false);
  }
  out.v_ = std::move(v);
  return out;
}

void Canvas::FillMask(const Mask& m, Rgba colour, int dx, int dy) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (const float c = m.At(x - dx, y - dy); c > 0) Blend(x, y, colour, c);
}

void Canvas::DrawImage(const engine::Image& picture, int x0, int y0) {
  for (int y = std::max(0, -y0); y < std::min(picture.height, height_ - y0); ++y)
    for (int x = std::max(0, -x0); x < std::min(picture.width, width_ - x0); ++x) {
      const std::uint8_t* p = picture.At(x, y);
      Blend(x0 + x, y0 + y, Rgba{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f}, 1);
    }
}

Canvas Canvas::Downscaled(int width, int height) const {
  Canvas out(width, height);
  const float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
  // How much of source pixel i the span [from, to) covers.
  const auto overlap = [](int i, float from, float to) { return std::min(i + 1.f, to) - std::max(static_cast<float>(i), from); };
  for (int oy = 0; oy < height; ++oy) {
    const float y0 = oy * sy, y1 = y0 + sy;
    for (int ox = 0; ox < width; ++ox) {
      const float x0 = ox * sx, x1 = x0 + sx;
      float* o = out.At(ox, oy);
      for (int y = static_cast<int>(y0); y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y)
        for (int x = static_cast<int>(x0); x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
          const float w = overlap(y, y0, y1) * overlap(x, x0, x1);
          const float* p = At(x, y);
          for (int c = 0; c < 4; ++c) o[c] += p[c] * w;
        }
      for (int c = 0; c < 4; ++c) o[c] /= sx * sy;
    }
  }
  return out;
}

void Canvas::DrawOnto(engine::Image& base) const {
  for (int y = 0; y < std::min(height_, base.height); ++y)
    for (int x = 0; x < std::min(width_, base.width); ++x) {
      const float* top = At(x, y);
      if (top[3] <= 0) continue;
      std::uint8_t* o = base.At(x, y);
      // The base's share is what the top lets through: a half-transparent top on an opaque base
      // gives below = 0.5 and a = 1.
      const float below = o[3] / 255.f * (1 - top[3]), a = top[3] + below;
      for (int c = 0; c < 3; ++c) o[c] = ToByte((top[c] + o[c] / 255.f * below) / a);
      o[3] = ToByte(a);
    }
}

engine::Image Canvas::ToImage() const {
  engine::Image img(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float* p = At(x, y);
      std::uint8_t* o = img.At(x, y);
      if (p[3] > 1e-4f) {
        const float inv = 1 / p[3];
        o[0] = ToByte(p[0] * inv), o[1] = ToByte(p[1] * inv), o[2] = ToByte(p[2] * inv), o[3] = ToByte(p[3]);
        continue;
      }
      // Transparent: the average colour of its covered neighbours (alpha stays 0).
      const float* n[4] = {x > 0 ? At(x - 1, y) : nullptr, x + 1 < width_ ? At(x + 1, y) : nullptr,
                           y > 0 ? At(x, y - 1) : nullptr, y + 1 < height_ ? At(x, y + 1) : nullptr};
      float r = 0, g = 0, b = 0, weight = 0;
      for (const float* q : n)
        if (q && q[3] > 1e-4f) r += q[0], g += q[1], b += q[2], weight += q[3];
      if (weight > 0) o[0] = ToByte(r / weight), o[1] = ToByte(g / weight), o[2] = ToByte(b / weight);
    }
  return img;
}

}  // namespace app::art
