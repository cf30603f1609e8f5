#pragma once
// Turns SDL's mouse and touch events into the one pointer: the left mouse button, or the first
// finger down (others are ignored until it lifts). SDL's copies of one as the other (a touch
// posing as the mouse, the mouse posing as a touch) are ignored, so nothing counts twice. Events are queued as they arrive and
// fed to Input at the start of the next frame, in order, so no press or release between frames is lost.
#include <optional>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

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
  // A finger is known by its touch device and its id on it.
  struct Finger {
    long long touch, finger;
  };
  bool Follows(const SDL_TouchFingerEvent& e) const;

  Vec2 mouseScale_{1, 1};
  std::optional<Finger> finger_;
  std::vector<Action> queue_;
};

}  // namespace engine
