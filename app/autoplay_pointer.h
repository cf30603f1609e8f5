#pragma once
// A drag as a finger makes it, one pointer step a frame: a press, a glide in even steps, a rest on
// the target (the drag controller hints the cells from where the previous frame left the piece),
// and a release there. Each step is fed to the one pointer after Input::BeginFrame.
#include <vector>

#include "engine/core/math.h"

namespace app {

struct PointerStep {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Move;
  engine::Vec2 pixels;
};

struct DragPace {
  int glideFrames = 8;  // moves from the press point to the target
  int restFrames = 3;   // frames held still on the target before the release
};

// Everything after the press: the glide, the rest and the release.
std::vector<PointerStep> GlideAndRelease(engine::Vec2 from, engine::Vec2 to, DragPace pace = {});
// A whole drag, press included.
std::vector<PointerStep> DragSteps(engine::Vec2 from, engine::Vec2 to, DragPace pace = {});

void Feed(const PointerStep& step);

}  // namespace app
