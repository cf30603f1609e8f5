#pragma once
// A button: a hit area that gives feedback (shrinks while held) and raises onClick; a shared
// click hook lets the game play its click sound for every button.
#include <functional>

#include "engine/input/clickable.h"

namespace engine {

class Button : public Clickable {
 public:
  float pressedScale = 0.92f;
  static inline std::function<void()> clickFeedback;  // e.g. the click sound

 protected:
  void OnCreate() override;
  void Pressed() override;
  void Released() override;

 private:
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
