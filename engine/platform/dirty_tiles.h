#pragma once
// The changed part of a frame as a grid of square tiles: rectangles are marked on it, and it hands
// back a few rectangles covering every marked tile (runs of a tile row, stacked where rows
// agree). Coarse on purpose: a handful of clipped passes costs less than exact outlines.
#include <vector>

#include "engine/gfx/draw_list.h"

namespace engine {

class DirtyTiles {
 public:
  static constexpr int kTileSize = 16;
  // More rectangles than this become their bounding box: each is a pass over the draw list.
  static constexpr std::size_t kMaxRects = 12;

  explicit DirtyTiles(const PixelRect& screen);
  void Add(const PixelRect& rect);
  // Within the screen, in no particular order; none when nothing was marked.
  std::vector<PixelRect> Rects() const;

 private:
  PixelRect screen_;
  int columns_, rows_;
  std::vector<bool> marked_;
};

}  // namespace engine
