#pragma once
// A hit area on a node (a rectangle in local units around the node's origin) with press, release
// and click notifications. The topmost area under the pointer takes the press: higher sorting
// order first, then later in the scene's depth-first order.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

class Clickable : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  int sortingOrder = 0;
  bool interactable = true;

  Signal onPress;
  Signal onRelease;  // wherever the pointer is let go
  Signal onClick;    // let go over the same area

  bool Contains(Vec2 worldPoint) const;
  bool IsPressed() const { return pressed_; }
  bool PointerTarget() const override { return true; }

 protected:
  virtual void Pressed() {}
  virtual void Released() {}

 private:
  friend class PointerDispatcher;
  bool pressed_ = false;
};

// Blocks every hit area below its sorting order while it is active; a press on it goes nowhere.
class ModalOverlay : public Component {
 public:
  int sortingOrder = 1000;
  bool PointerTarget() const override { return true; }
};

}  // namespace engine
