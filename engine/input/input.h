#pragma once
// The one pointer: the mouse or the first touch. The platform (or a script, headless) feeds it
// once a frame, before the frame's steps; game code reads it.
#include "engine/core/math.h"

namespace engine {

class Input {
 public:
  // Reading.
  static bool GetPointer() { return state_.held; }                  // held now
  static bool GetPointerDown() { return state_.pressedThisFrame; }  // went down this frame
  static bool GetPointerUp() { return state_.releasedThisFrame; }   // went up this frame
  // It went up this frame because the system took it away (the app left the screen, the window
  // lost focus), not because the player let go where it is.
  static bool PointerCancelled() { return state_.cancelledThisFrame; }
  static Vec2 PointerPosition() { return state_.position; }  // pixels, y down
  // The current press is taken by a button, a hit area or a modal overlay.
  static bool PointerCaptured() { return state_.captured; }

  // Feeding.
  static void BeginFrame();  // clears the per-frame edges
  static void MoveTo(Vec2 pixels);
  static void Press(Vec2 pixels);
  static void Release(Vec2 pixels);
  static void Cancel();  // a release where it is, marked as cancelled
  static void SetCaptured(bool captured) { state_.captured = captured; }
  static void Reset();

 private:
  struct State {
    bool held, pressedThisFrame, releasedThisFrame, cancelledThisFrame, captured;
    Vec2 position;
  };
  static inline State state_{false, false, false, false, false, {}};
};

}  // namespace engine
