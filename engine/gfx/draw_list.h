#pragma once
// One frame's drawing, in screen pixels: textured triangles with vertex colours, drawn in order of
// sorting order, then of the scene's depth-first order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

struct Vertex {
  Vec2 position;  // pixels, y down
  Vec2 uv;        // 0..1 of the texture
  Color color;
};

// Whole pixels [x0, x1) x [y0, y1), y down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool Intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelRect Clipped(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // The bounding box of both (neither empty).
  PixelRect Union(const PixelRect& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool operator==(const PixelRect&) const = default;
};

struct DrawItem {
  const Texture* texture;  // none: plain coloured triangles
  std::uint32_t firstVertex;
  std::uint32_t vertexCount;  // a multiple of 3
  int sortingOrder;
  std::uint32_t sequence;
  PixelRect opaque{};  // pixels it paints wholly opaque, hiding what is under them (empty: none known)
};

class DrawList {
 public:
  Color clearColor = Color::Black();

  void Clear();
  // Corners in the order bottom-left, bottom-right, top-right, top-left; uv of the same corners.
  void AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color, int sortingOrder,
               const PixelRect& opaque = {});
  void AddTriangles(const Texture* texture, const std::vector<Vertex>& triangles, int sortingOrder);
  // Stable order: sorting order first, then the order of adding.
  void Sort();

  const std::vector<DrawItem>& Items() const { return items_; }
  // The pixels an item may touch, with a pixel to spare, clipped to `screen`; all of `screen` when
  // a position is not a finite number.
  PixelRect Bounds(const DrawItem& item, const PixelRect& screen) const;
  const std::vector<Vertex>& Vertices() const { return vertices_; }

 private:
  std::vector<DrawItem> items_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
