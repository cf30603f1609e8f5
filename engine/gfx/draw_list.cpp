/*
 * Builds one flat vertex array plus items that each name a run of it, so sorting moves the small
 * items and leaves the vertices where they are.
 */
#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
}

void DrawList::AddQuad(const Texture* texture, const Vec2 c[4], const Vec2 uv[4], Color color, int order) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  // Corners 0 and 2 are the shared diagonal; with no index buffer they are stored twice, so a quad
  // takes six vertices.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kIndices) vertices_.push_back({c[i], uv[i], color});
  items_.push_back({texture, first, 6, order, static_cast<std::uint32_t>(items_.size())});
}

void DrawList::AddTriangles(const Texture* texture, const std::vector<Vertex>& tris, int order) {
  if (tris.empty()) return;
  // Read before the insert, so it points at the first vertex added.
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), tris.begin(), tris.end());
  items_.push_back({texture, first, static_cast<std::uint32_t>(tris.size()), order,
                    static_cast<std::uint32_t>(items_.size())});
}

void DrawList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine
