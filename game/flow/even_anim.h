#pragma once
// What buttons and animation ends call on a screen object: a notification, its clips by name, and
// hiding it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace game {

class EvenAnim : public engine::Component {
 public:
  engine::Signal _onClick;  // no listener on this screen, on purpose: the panels bind their buttons

  void OnClick();
  // The clip "FadeOut" of the object's animation.
  void FadeOut();
  void PlayAnim();
  void PlayAnim(const std::string& st);
  void Hide();
  // Back to its own size, and hidden.
  void ResetScaler();
};

}  // namespace game
