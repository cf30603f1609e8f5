#pragma once
// One frame's drawing, in screen pixels: textured triangles with vertex colours, drawn in order of
// sorting order, then of the scene's depth-first order.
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

struct DrawItem {
  const Texture* texture;  // none: plain coloured triangles
  std::uint32_t firstVertex;
  std::uint32_t vertexCount;  // a multiple of 3
  int sortingOrder;
  std::uint32_t sequence;
};

class DrawList {
 public:
  Color clearColor = Color::Black();

  void Clear();
  // Corners in the order bottom-left, bottom-right, top-right, top-left; uv of the same corners.
  void AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color, int sortingOrder);
  void AddTriangles(const Texture* texture, const std::vector<Vertex>& triangles, int sortingOrder);
  // Stable order: sorting order first, then the order of adding.
  void Sort();

  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }

 private:
  std::vector<DrawItem> items_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
