#include "engine/platform/dirty_tiles.h"

#include <algorithm>

namespace engine {

DirtyTiles::DirtyTiles(const PixelRect& screen)
    : screen_(screen), columns_((std::max(0, screen.x1 - screen.x0) + kTileSize - 1) / kTileSize),
      rows_((std::max(0, screen.y1 - screen.y0) + kTileSize - 1) / kTileSize),
      tiles_(static_cast<std::size_t>(columns_) * rows_) {}

void DirtyTiles::Add(const PixelRect& rect, int now, int last) {
  const PixelRect r = rect.Clipped(screen_);
  if (r.Empty()) return;
  const int c0 = (r.x0 - screen_.x0) / kTileSize, c1 = (r.x1 - 1 - screen_.x0) / kTileSize;
  const int r0 = (r.y0 - screen_.y0) / kTileSize, r1 = (r.y1 - 1 - screen_.y0) / kTileSize;
  for (int row = r0; row <= r1; ++row)
    for (int c = c0; c <= c1; ++c) {
      Tile& t = tiles_[static_cast<std::size_t>(row) * columns_ + c];
      t.extent = t.marked ? t.extent.Union(r) : r;  // beyond the tile, cut when handed back
      t.marked = true;
      t.topNow = std::max(t.topNow, now), t.topLast = std::max(t.topLast, last);
    }
}

void DirtyTiles::Hide(const PixelRect& rect, int now, int last) {
  const PixelRect r = rect.Clipped(screen_);
  if (r.Empty()) return;
  // The tiles wholly inside: those at the screen's right and bottom edges end there.
  const auto first = [](int from, int origin) { return (from - origin + kTileSize - 1) / kTileSize; };
  const int c0 = first(r.x0, screen_.x0), r0 = first(r.y0, screen_.y0);
  for (int row = r0; row < rows_ && std::min(screen_.y1, screen_.y0 + (row + 1) * kTileSize) <= r.y1; ++row)
    for (int c = c0; c < columns_ && std::min(screen_.x1, screen_.x0 + (c + 1) * kTileSize) <= r.x1; ++c) {
      Tile& t = tiles_[static_cast<std::size_t>(row) * columns_ + c];
      if (t.marked && t.topNow < now && t.topLast < last) t.marked = false;
    }
}

std::vector<PixelRect> DirtyTiles::Rects() const {
  std::vector<PixelRect> rects, marks;  // tile by tile, and what was marked in those tiles
  std::vector<std::size_t> open;        // of rects, those ending at the previous tile row
  for (int row = 0; row < rows_; ++row) {
    std::vector<std::size_t> stillOpen;
    const int y0 = screen_.y0 + row * kTileSize, y1 = std::min(screen_.y1, y0 + kTileSize);
    for (int c = 0; c < columns_;) {
      if (!At(c, row).marked) {
        ++c;
        continue;
      }
      const int start = c;
      PixelRect marked = At(c, row).extent;
      while (c < columns_ && At(c, row).marked) marked = marked.Union(At(c++, row).extent);
      const PixelRect run{screen_.x0 + start * kTileSize, y0, std::min(screen_.x1, screen_.x0 + c * kTileSize), y1};
      marked = marked.Clipped(run);
      const auto above =
          std::find_if(open.begin(), open.end(), [&](std::size_t i) { return rects[i].x0 == run.x0 && rects[i].x1 == run.x1; });
      if (above != open.end()) {
        rects[*above].y1 = y1;
        marks[*above] = marks[*above].Union(marked);
        stillOpen.push_back(*above);
      } else {
        stillOpen.push_back(rects.size());
        rects.push_back(run);
        marks.push_back(marked);
      }
    }
    open = std::move(stillOpen);
  }
  if (marks.size() <= kMaxRects) return marks;
  PixelRect box = marks.front();
  for (const PixelRect& r : marks) box = box.Union(r);
  return {box};
}

}  // namespace engine
