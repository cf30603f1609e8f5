/*
 * Shrinks the node during a press and puts back the scale it had when the press began.
 */
#include "engine/input/button.h"

#include "engine/scene/node.h"

namespace engine {

void Button::OnCreate() { restScale_ = node()->localScale; }

void Button::Pressed() {
  restScale_ = node()->localScale;
  node()->localScale = restScale_ * pressedScale;
  if (clickFeedback) clickFeedback();
}

void Button::Released() { node()->localScale = restScale_; }

}  // namespace engine
