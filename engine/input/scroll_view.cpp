/*
 * Follows a press from pointer down to release and moves the content with it, then lets it glide
 * to the chosen page. OnFrame runs the whole cycle: it starts tracking, turns the press into a
 * drag past the threshold, and hands the release to EndDrag, which picks a page through SetPage.
 */
#include "engine/input/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/input/clickable.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"

namespace engine {
namespace {
constexpr float kFlickUnitsPerSecond = 4;
}

void ScrollView::SetPage(int page, bool animate) {
  // A pageCount of zero or less still gives page 0.
  const int clamped = std::clamp(page, 0, std::max(0, pageCount - 1));
  const bool changed = clamped != page_;
  page_ = clamped;
  targetX_ = -page_ * pageWidth;
  if (!animate && content) content->localPosition.x = targetX_;
  if (changed) onPageChanged.Raise();
}

bool ScrollView::PressIsOurs() const {
  const Vec2 p = Input::PointerPosition();
  Clickable* hit = PointerDispatcher::HitTest(world(), p.x, p.y);
  return hit && (hit->node() == node() || hit->node()->IsDescendantOf(node()));
}

void ScrollView::OnFrame() {
  if (!content) return;
  Camera* cam = Camera::Main();
  const float ppu = cam ? cam->PixelsPerUnit() : 100;
  const float dt = world().time.deltaTime;
  const float x = Input::PointerPosition().x;

  if (Input::GetPointerDown() && PressIsOurs()) {
    tracking_ = true;
    dragging_ = false;
    pressX_ = lastX_ = x;
    contentStartX_ = content->localPosition.x;
    velocity_ = 0;
  }
  if (tracking_ && Input::GetPointer()) {
    if (!dragging_ && std::abs(x - pressX_) > dragThresholdPixels) {
      dragging_ = true;
      PointerDispatcher::CancelPress();  // a drag is not a tap on the page's button
    }
    if (dragging_) {
      content->localPosition.x = contentStartX_ + (x - pressX_) / ppu;
      // Only the last held frame counts, so a pause before letting go leaves no flick.
      velocity_ = dt > 0 ? ((x - lastX_) / ppu) / dt : 0;
    }
    lastX_ = x;
    return;
  }
  if (tracking_) EndDrag();
  // Glide toward the page.
  const float k = 1 - std::exp(-snapSpeed * dt);
  float& cx = content->localPosition.x;
  // The exponential keeps the glide's pace independent of frame rate: at snapSpeed 12 and a 1/60 s
  // frame, k is about 0.18.
  cx += (targetX_ - cx) * k;
  if (std::abs(targetX_ - cx) < 1e-4f) cx = targetX_;
}

void ScrollView::EndDrag() {
  tracking_ = false;
  if (!dragging_) return;
  dragging_ = false;
  const float pos = -content->localPosition.x / pageWidth;
  int page = static_cast<int>(std::lround(pos));
  // Let go at pos 1.2, a fast leftward flick gives page 2 and a rightward one page 1, whatever
  // rounding chose.
  if (velocity_ < -kFlickUnitsPerSecond) page = static_cast<int>(std::floor(pos)) + 1;
  if (velocity_ > kFlickUnitsPerSecond) page = static_cast<int>(std::ceil(pos)) - 1;
  SetPage(page);
}

}  // namespace engine
