#pragma once
// The clips "FadeIn" and "FadeOut" of a panel (the motion of DialogMotion, as clips): set afresh
// each time the panel is shown, before its animation starts, so that "less motion" takes effect
// at the next showing. With less motion the card neither pops nor rises; only the dim fades, and
// quicker. Add it before the panel's Animation: it must be enabled first.
#include "engine/core/component.h"

namespace engine {
class Animation;
}

namespace app {

class PanelClips : public engine::Component {
 public:
  static constexpr float kCalmSeconds = 0.1f;

  static void Set(engine::Animation& anim, bool calm);

 protected:
  void OnEnable() override;
};

}  // namespace app
