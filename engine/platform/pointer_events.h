#pragma once
// Turns SDL's mouse and touch events into the one pointer: the left mouse button, or the first
// finger down (others are ignored until it lifts). Events are queued as they arrive and fed to
// Input at the start of the next frame, in order, so no press or release between frames is lost.
#include <vector>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class PointerEvents {
 public:
  // Pixels per window coordinate of the mouse (high-DPI windows have more than one).
  void SetMouseScale(float x, float y) { mouseScale_ = {x, y}; }
  // True when the event was a pointer event (and is now queued).
  bool Handle(const SDL_Event& event);
  // The window lost focus: a held pointer is let go, and no button takes it as a click.
  void Cancel();
  // Applies the queued events to Input (call after Input::BeginFrame).
  void Feed();

 private:
  enum class Kind { Move, Press, Release, Cancel };
  struct Action {
    Kind kind;
    Vec2 pixels;
  };
  static constexpr long long kNoFinger = -1;

  Vec2 mouseScale_{1, 1};
  long long finger_ = kNoFinger;
  std::vector<Action> queue_;
};

}  // namespace engine
