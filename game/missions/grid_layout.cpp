/*
 * Places mission rows by arithmetic on their index alone, and counts pages with the same page
 * size.
 */
#include "game/missions/grid_layout.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace game {

void GridLayout::Arrange(std::size_t rows) {
  const int perPage = std::max(1, rowsPerPage);
  const float step = cellSize.y + spacing.y;
  size.y = static_cast<float>(rows) * step;
  for (std::size_t i = 0; i < rows && i < node()->ChildCount(); ++i) {
    const int page = static_cast<int>(i) / perPage, row = static_cast<int>(i) % perPage;
    node()->Child(i)->localPosition = {page * pageWidth, -row * step, 0};
  }
}

int GridLayout::PageCount(std::size_t rows) const {
  const int perPage = std::max(1, rowsPerPage);
  // Rounds up: 11 rows at 5 per page give 15 / 5 = 3 pages. No rows still count as one page.
  return std::max(1, (static_cast<int>(rows) + perPage - 1) / perPage);
}

}  // namespace game
