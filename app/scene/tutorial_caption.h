#pragma once
// The tutorial's instruction line, on a soft plate: what to do on the stage's board while its piece
// waits in the tray, a word of praise once it has been placed; hidden in the real game. Each line has its own
// localisation key, handed to the label's TextMutil as the line changes, so a language table
// translates the line in force and a language change refreshes it.
#include <string>

#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"
#include "game/flow/prepare_button.h"
#include "sdk/localisation/text_mutil.h"

namespace app {

class TutorialCaption : public engine::Component {
 public:
  struct Caption {
    std::string key;   // empty outside the tutorial
    std::string text;  // shown when the language table has no entry for the key
  };

  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::ScreenImage> plate;          // behind the label, shown with it
  engine::Ref<sdk::TextMutil> translation;         // on the label's node
  engine::Ref<game::UI::PrepareButton> stageSlot;  // where each stage's piece waits

  // The line for a level while its piece waits, or after it was placed.
  static Caption Line(const std::string& level, bool piecePlaced);

 protected:
  void OnFrame() override;

 private:
  std::string shownKey_;
};

}  // namespace app
