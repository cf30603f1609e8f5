/*
 * Turns two points into the ordered pointer steps of a drag, which the caller passes to Feed one
 * per frame.
 */
#include "app/autoplay_pointer.h"

#include <algorithm>

#include "engine/input/input.h"

namespace app {

std::vector<PointerStep> GlideAndRelease(engine::Vec2 from, engine::Vec2 to, DragPace pace) {
  std::vector<PointerStep> steps;
  // A glide of 0 or less still makes one move, straight to the target.
  const int glide = std::max(1, pace.glideFrames);
  for (int i = 1; i <= glide; ++i) {
    // With 8 frames t runs from 0.125 to 1, so the first step already moves and the last reaches
    // the target. The default pace gives 8 moves, 3 rests and a release, 12 steps.
    const float t = static_cast<float>(i) / static_cast<float>(glide);
    steps.push_back({PointerStep::Kind::Move, from + (to - from) * t});
  }
  for (int i = 0; i < pace.restFrames; ++i) steps.push_back({PointerStep::Kind::Move, to});
  steps.push_back({PointerStep::Kind::Release, to});
  return steps;
}

std::vector<PointerStep> DragSteps(engine::Vec2 from, engine::Vec2 to, DragPace pace) {
  std::vector<PointerStep> steps{{PointerStep::Kind::Press, from}};
  const std::vector<PointerStep> rest = GlideAndRelease(from, to, pace);
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

void Feed(const PointerStep& step) {
  switch (step.kind) {
    case PointerStep::Kind::Press: return engine::Input::Press(step.pixels);
    case PointerStep::Kind::Move: return engine::Input::MoveTo(step.pixels);
    case PointerStep::Kind::Release: return engine::Input::Release(step.pixels);
  }
}

}  // namespace app
