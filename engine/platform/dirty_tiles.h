#pragma once
// The changed part of a frame as a grid of square tiles: rectangles are marked on it, and it hands
// back a few rectangles covering every marked tile (runs of a tile row, stacked where rows
// agree), each cut down to what was marked in its tiles. Coarse on purpose: a handful of clipped
// passes costs less than exact outlines. Each
// tile remembers the highest place in the draw order (of this frame and of the last) of what
// changed there, so that a tile wholly hidden by an unchanged opaque item above all of it can be
// let go.
#include <vector>

#include "engine/gfx/draw_list.h"

namespace engine {

class DirtyTiles {
 public:
  static constexpr int kTileSize = 16;
  // More rectangles than this become their bounding box: each is a pass over the draw list.
  static constexpr std::size_t kMaxRects = 12;

  explicit DirtyTiles(const PixelRect& screen);
  // Marks the tiles `rect` touches, changed by an item at `now` in this frame's draw order or at
  // `last` in the last frame's (-1: not in that frame).
  void Add(const PixelRect& rect, int now = -1, int last = -1);
  // Unmarks the marked tiles wholly inside `rect` whose changes all lie under an item at `now`
  // (this frame) and `last` (the last frame) that paints `rect` opaque in both.
  void Hide(const PixelRect& rect, int now, int last);
  // Within the screen, in no particular order; none when nothing was marked.
  std::vector<PixelRect> Rects() const;

 private:
  struct Tile {
    bool marked = false;
    PixelRect extent;               // of the tile, what was marked
    int topNow = -1, topLast = -1;  // the highest places of what changed there
  };
  const Tile& At(int column, int row) const { return tiles_[static_cast<std::size_t>(row) * columns_ + column]; }

  PixelRect screen_;
  int columns_, rows_;
  std::vector<Tile> tiles_;
};

}  // namespace engine
