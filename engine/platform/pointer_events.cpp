#include "engine/platform/pointer_events.h"

#include <SDL.h>

#include "engine/gfx/screen.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"

namespace engine {
namespace {

// SDL gives touches as fractions of the window: 0.5 on a Screen 1080 wide is pixel 540.
Vec2 FingerPixels(const SDL_TouchFingerEvent& e) {
  return {e.x * static_cast<float>(Screen::width), e.y * static_cast<float>(Screen::height)};
}

}  // namespace

bool PointerEvents::Handle(const SDL_Event& e) {
  const auto mouse = [this](int x, int y) { return Vec2{x * mouseScale_.x, y * mouseScale_.y}; };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      queue_.push_back({Kind::Move, mouse(e.motion.x, e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      queue_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release, mouse(e.button.x, e.button.y)});
      return true;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) return false;
      finger_ = Finger{e.tfinger.touchId, e.tfinger.fingerId};
      queue_.push_back({Kind::Press, FingerPixels(e.tfinger)});
      return true;
    case SDL_FINGERMOTION:
      if (!Follows(e.tfinger)) return false;
      queue_.push_back({Kind::Move, FingerPixels(e.tfinger)});
      return true;
    case SDL_FINGERUP:
      if (!Follows(e.tfinger)) return false;
      finger_.reset();
      queue_.push_back({Kind::Release, FingerPixels(e.tfinger)});
      return true;
    default: return false;
  }
}

bool PointerEvents::Follows(const SDL_TouchFingerEvent& e) const {
  return finger_ && finger_->touch == e.touchId && finger_->finger == e.fingerId;
}

void PointerEvents::Cancel() {
  finger_.reset();
  queue_.push_back({Kind::Cancel, {}});
}

void PointerEvents::Feed() {
  for (const Action& a : queue_) {
    switch (a.kind) {
      case Kind::Move: Input::MoveTo(a.pixels); break;
      case Kind::Press: Input::Press(a.pixels); break;
      case Kind::Release: Input::Release(a.pixels); break;
      case Kind::Cancel:
        if (Input::GetPointer()) {
          PointerDispatcher::CancelPress();
          Input::Cancel();
        }
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
