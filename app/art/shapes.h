#pragma once
// Shapes as signed distance functions in pixels (negative inside, y down), each with the box it
// covers. The canvas turns a distance into anti-aliased coverage, so any shape, intersection or
// offset of shapes draws with clean edges.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace app::art {

using engine::Vec2;

// Length of (x, y); std::hypot guards against overflow we never meet, at several times the cost.
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

struct Circle {
  float cx, cy, r;
  float operator()(float x, float y) const { return Len(x - cx, y - cy) - r; }
  Box Bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

// Centre, half extents and corner radius.
struct RoundRect {
  float cx, cy, hw, hh, r;
  float operator()(float x, float y) const {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
  }
  Box Bounds() const { return {cx - hw, cy - hh, cx + hw, cy + hh}; }
};

// An axis-aligned ellipse (approximate distance, exact on the axes; fine for soft shapes).
struct Ellipse {
  float cx, cy, rx, ry;
  float operator()(float x, float y) const {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    const float k = Len(nx, ny);
    if (k == 0) return -std::min(rx, ry);
    const float k2 = Len(nx / rx, ny / ry);
    return k * (k - 1) / k2;
  }
  Box Bounds() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
};

// A stroke from a to b with round caps.
struct Capsule {
  Vec2 a, b;
  float r;
  float operator()(float x, float y) const {
    const Vec2 pa{x - a.x, y - a.y}, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.f, 1.f) : 0.f;
    return Len(pa.x - ba.x * h, pa.y - ba.y * h) - r;
  }
  Box Bounds() const { return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(r); }
};

// Any simple polygon (convex or not).
struct Polygon {
  std::vector<Vec2> points;
  float operator()(float x, float y) const {
    const std::size_t n = points.size();
    float d2 = 1e30f, sign = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 vi = points[i], vj = points[j];
      const Vec2 e = vj - vi, w{x - vi.x, y - vi.y};
      const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.f, 1.f);
      const float bx = w.x - e.x * h, by = w.y - e.y * h;
      d2 = std::min(d2, bx * bx + by * by);
      const bool c1 = y >= vi.y, c2 = (y < vj.y), c3 = (e.x * w.y > e.y * w.x);
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d2);
  }
  Box Bounds() const {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 p : points) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
  }
};

// A five-pointed star, point up; inner is the inner radius as a share of the outer one.
Polygon Star(float cx, float cy, float outer, float inner = 0.45f, int points = 5, float rotationDegrees = 0);

// A circular arc stroke from angle a0 to a1 (radians, 0 = right, clockwise on screen, at most a
// full turn apart) with round ends.
class Arc {
 public:
  Arc(float cx, float cy, float radius, float a0, float a1, float r)
      : cx_(cx), cy_(cy), radius_(radius), r_(r), midX_(std::cos((a0 + a1) / 2)), midY_(std::sin((a0 + a1) / 2)),
        cosHalf_(std::cos(std::abs(a1 - a0) / 2)), e0_{cx + radius * std::cos(a0), cy + radius * std::sin(a0)},
        e1_{cx + radius * std::cos(a1), cy + radius * std::sin(a1)} {}
  float operator()(float x, float y) const {
    const float dx = x - cx_, dy = y - cy_, len = Len(dx, dy);
    if (len > 0 && (dx * midX_ + dy * midY_) >= cosHalf_ * len) return std::abs(len - radius_) - r_;
    return std::min(Len(x - e0_.x, y - e0_.y), Len(x - e1_.x, y - e1_.y)) - r_;
  }
  Box Bounds() const { return {cx_ - radius_ - r_, cy_ - radius_ - r_, cx_ + radius_ + r_, cy_ + radius_ + r_}; }

 private:
  float cx_, cy_, radius_, r_, midX_, midY_, cosHalf_;
  Vec2 e0_, e1_;
};

template <class A, class B>
struct Intersect {
  A a;
  B b;
  float operator()(float x, float y) const { return std::max(a(x, y), b(x, y)); }
  Box Bounds() const {
    const Box p = a.Bounds(), q = b.Bounds();
    return {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
  }
};

template <class A, class B>
struct Subtract {
  A a;
  B b;
  float operator()(float x, float y) const { return std::max(a(x, y), -b(x, y)); }
  Box Bounds() const { return a.Bounds(); }
};

// The shape grown (by > 0) or shrunk (by < 0).
template <class A>
struct Offset {
  A a;
  float by;
  float operator()(float x, float y) const { return a(x, y) - by; }
  Box Bounds() const { return a.Bounds().Grown(by); }
};

// A band of the given width centred on the shape's edge.
template <class A>
struct Outline {
  A a;
  float width;
  float operator()(float x, float y) const { return std::abs(a(x, y)) - width / 2; }
  Box Bounds() const { return a.Bounds().Grown(width / 2); }
};

// The same shape moved by (dx, dy).
template <class A>
struct Moved {
  A a;
  float dx, dy;
  float operator()(float x, float y) const { return a(x - dx, y - dy); }
  Box Bounds() const {
    const Box b = a.Bounds();
    return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
  }
};

// The shape's outward unit normal at a point (from the distance's gradient).
template <class S>
Vec2 NormalAt(const S& s, float x, float y) {
  const float e = 0.5f;
  const float gx = s(x + e, y) - s(x - e, y), gy = s(x, y + e) - s(x, y - e);
  const float len = Len(gx, gy);
  return len > 0 ? Vec2{gx / len, gy / len} : Vec2{0, 0};
}

}  // namespace app::art
