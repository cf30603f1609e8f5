#pragma once
// The tutorial's instruction line: what to do on the stage's board while its piece waits in the
// tray, a word of praise once it has been placed; hidden in the real game.
#include <string>

#include "engine/core/component.h"
#include "engine/gfx/text_label.h"
#include "game/flow/prepare_button.h"

namespace app {

class TutorialCaption : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> label;
  engine::Ref<game::UI::PrepareButton> stageSlot;  // where each stage's piece waits

  // The line for a level while its piece waits, or after it was placed; empty outside the tutorial.
  static std::string Line(const std::string& level, bool piecePlaced);

 protected:
  void OnFrame() override;
};

}  // namespace app
