#pragma once
// The pop-up of a completed mission: it slides down from above the screen (local y 786), shows the
// mission's title, description and reward piece for a while, and slides back up. A tap dismisses
// it early.
#include <string>

#include "engine/core/component.h"
#include "engine/gfx/text_label.h"
#include "engine/scene/template.h"

namespace game {

class MissionLog : public engine::Component {
 public:
  static constexpr float kHiddenY = 786;
  static constexpr int kGiftSortingOrder = 312;

  engine::Ref<engine::TextLabel> _name, _info;
  engine::Ref<engine::Node> _gift;  // holds the reward piece's preview
  float restY = 330;                // where the pop-up rests while shown
  float slideSeconds = 0.35f;
  float showSeconds = 2.6f;

  void EnableMission(const std::string& name, const std::string& info, const engine::Template& obj);
  void DisableMission();

 private:
  engine::Routine Present();
};

}  // namespace game
