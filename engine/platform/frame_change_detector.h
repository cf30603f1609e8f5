#pragma once
// Tells whether a frame's draw list differs from the last one drawn, by a hash of what reaches the
// screen: the clear colour, each item's texture id and version, and its vertices in drawing order.
#include <cstdint>

#include "engine/gfx/draw_list.h"

namespace engine {

std::uint64_t HashDrawList(const DrawList& list);

class FrameChangeDetector {
 public:
  // True when `list` differs from the one last passed here (or nothing was passed yet); it is
  // then taken as the last drawn one.
  bool Changed(const DrawList& list);
  // The next frame counts as changed (the window was exposed or resized, say).
  void Invalidate() { valid_ = false; }

 private:
  std::uint64_t last_ = 0;
  bool valid_ = false;
};

}  // namespace engine
