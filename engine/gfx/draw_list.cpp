#include "engine/gfx/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
}

void DrawList::AddQuad(const Texture* texture, const Vec2 c[4], const Vec2 uv[4], Color color, int order,
                       const PixelRect& opaque) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kIndices) vertices_.push_back({c[i], uv[i], color});
  items_.push_back({texture, first, 6, order, static_cast<std::uint32_t>(items_.size()), opaque});
}

void DrawList::AddTriangles(const Texture* texture, const std::vector<Vertex>& tris, int order) {
  if (tris.empty()) return;
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), tris.begin(), tris.end());
  items_.push_back({texture, first, static_cast<std::uint32_t>(tris.size()), order, static_cast<std::uint32_t>(items_.size())});
}

PixelRect DrawList::Bounds(const DrawItem& item, const PixelRect& screen) const {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (std::uint32_t i = item.firstVertex, end = item.firstVertex + item.vertexCount; i < end; ++i) {
    const Vec2 p = vertices_[i].position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return screen;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  if (minX > maxX) return {};
  const auto low = [](float v, int limit) { return static_cast<int>(std::max(std::floor(v) - 1, float(limit))); };
  const auto high = [](float v, int limit) { return static_cast<int>(std::min(std::ceil(v) + 1, float(limit))); };
  const PixelRect r{low(minX, screen.x0), low(minY, screen.y0), high(maxX, screen.x1), high(maxY, screen.y1)};
  return r.Empty() ? PixelRect{} : r;
}

void DrawList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine
