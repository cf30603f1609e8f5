#pragma once
// Tells which pixels of a frame may differ from the last one drawn, from the draw lists alone. Each
// item is known by a hash of what reaches the screen (texture id and version, vertices); items
// found again in the same relative order are left alone, the places of all others (where they
// were, and where they are) are changed. A pixel covered only by items left alone is covered by
// the same items in the same order as before, so it keeps its colour; so does one that an item
// left alone paints opaque, above everything that changed there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/draw_list.h"

namespace engine {

class FrameChangeDetector {
 public:
  // The rectangles of a width x height frame that differ from the list last passed here (that
  // list is then replaced by `list`): none when nothing changed, the whole frame when nothing was
  // passed yet, after Invalidate, or when the size or the clear colour changed.
  std::vector<PixelRect> Compare(const DrawList& list, int width, int height);
  // The next frame counts as changed all over (the window was exposed or resized, say).
  void Invalidate() { valid_ = false; }
  // How many items at the bottom of the draw order the list last passed to Compare shares with
  // the one before it, one for one (none where the whole frame counted as changed).
  std::size_t UnchangedBelow() const { return unchangedBelow_; }

 private:
  struct Signature {
    std::uint64_t hash;
    PixelRect bounds;
    PixelRect opaque;
  };
  struct Keyed {
    std::uint64_t hash;
    int index;  // in the last frame's list
  };
  std::vector<PixelRect> ChangedRects(const std::vector<Signature>& now, const PixelRect& screen);

  std::vector<Signature> last_;
  std::vector<Signature> now_;
  std::vector<Keyed> byHash_;         // the last frame's items by hash, rebuilt each compare
  std::vector<std::uint32_t> claimed_;  // of each run of one hash in byHash_, at its first entry
  std::uint64_t lastClear_ = 0;
  PixelRect lastScreen_;
  bool valid_ = false;
  std::size_t unchangedBelow_ = 0;
};

}  // namespace engine
