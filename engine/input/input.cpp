#include "engine/input/input.h"

namespace engine {

void Input::BeginFrame() {
  state_.pressedThisFrame = false;
  state_.releasedThisFrame = false;
  state_.cancelledThisFrame = false;
}

void Input::Reset() { state_ = State{false, false, false, false, false, {}}; }

void Input::MoveTo(Vec2 pixels) { state_.position = pixels; }

void Input::Press(Vec2 pixels) {
  state_.position = pixels;
  // A repeated press moves the pointer but raises no second down edge.
  if (state_.held) return;
  state_.held = true;
  state_.pressedThisFrame = true;
}

void Input::Release(Vec2 pixels) {
  state_.position = pixels;
  if (!state_.held) return;
  state_.held = false;
  state_.releasedThisFrame = true;
}

void Input::Cancel() {
  if (!state_.held) return;
  Release(state_.position);
  state_.cancelledThisFrame = true;
}

}  // namespace engine
