#pragma once
// The mission list's content: rows of one cell size stacked downwards, a page of rowsPerPage rows
// beside the next, so a page-snapping scroll view can show one page at a time.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class GridLayout : public engine::Component {
 public:
  engine::Vec2 cellSize{480, 120};
  engine::Vec2 spacing{0, 12};
  int rowsPerPage = 5;
  float pageWidth = 1080;  // distance between pages, local units
  engine::Vec2 size;       // the content's extent: height = rows x (cell height + spacing)

  // Places the first `rows` children: row i on page i / rowsPerPage, the first row's centre at
  // the origin.
  void Arrange(std::size_t rows);
  int PageCount(std::size_t rows) const;
};

}  // namespace game
