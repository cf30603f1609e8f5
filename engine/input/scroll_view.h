#pragma once
// A horizontal scroll view that snaps to pages. Its node needs a Clickable covering the viewport;
// a press there (or on a button inside it) that moves past a few pixels becomes a drag, and the
// release glides to the nearest page, or the next one after a flick.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class Node;

class ScrollView : public Component {
 public:
  Ref<Node> content;    // moved along x; page i rests at x = -i * pageWidth
  float pageWidth = 1;  // world units
  int pageCount = 1;
  float dragThresholdPixels = 8;
  float snapSpeed = 12;  // per second, exponential glide
  Signal onPageChanged;

  int CurrentPage() const { return page_; }
  void SetPage(int page, bool animate = true);
  bool IsDragging() const { return dragging_; }

 protected:
  void OnFrame() override;

 private:
  bool PressIsOurs() const;
  void EndDrag();

  int page_ = 0;
  bool tracking_ = false, dragging_ = false;
  float pressX_ = 0, contentStartX_ = 0, lastX_ = 0, velocity_ = 0;
  float targetX_ = 0;
};

}  // namespace engine
