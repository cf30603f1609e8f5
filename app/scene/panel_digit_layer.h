#pragma once
// Draws the score digits made under its node (by the score display) at the panel's own layer, so
// they sit over the panel's card rather than at the layer of the game screen's digits.
#include "engine/core/component.h"

namespace app {

class PanelDigitLayer : public engine::Component {
 public:
  int sortingOrder = 0;

 protected:
  void OnFrame() override;
};

}  // namespace app
