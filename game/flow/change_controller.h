#pragma once
// Change mode: while it is on, the next tap on a tray slot opens that slot's piece chooser.
#include "engine/core/component.h"

namespace game {

class ChangeController : public engine::Component {
 public:
  bool IsChange = false;
};

}  // namespace game
