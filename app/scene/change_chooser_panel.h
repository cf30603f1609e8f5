#pragma once
// The piece chooser of change mode: a modal dialog over the board with a page-snapping scroll view
// that the change controller (on the same node) fills with a button per piece each time it is
// shown, page dots and a close button. Closing it without a choice goes back to picking a slot;
// once it goes with a piece swapped, the change button comes back from its dimmed state.
#include "engine/core/component.h"

namespace engine {
class Animation;
class Node;
}  // namespace engine

namespace game {
class ChangeController;
}

namespace app {

class DialogMotion;

class ChangeChooserPanel : public engine::Component {
 public:
  engine::Ref<game::ChangeController> controller;
  engine::Ref<DialogMotion> motion;
  engine::Ref<engine::Animation> changeButtonAnim;

  void Close();

 protected:
  void OnDisable() override;
};

// Builds the hidden chooser under `parent` with its controller, the chooser's templates and
// scroll view set.
game::ChangeController* MakeChangeChooser(engine::Node* parent);

}  // namespace app
