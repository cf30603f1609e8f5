#pragma once
// The offer of a change for a rewarded video, shown when the change button is pressed without a
// change to spend: a modal dialog with a button to watch and one to close. Either choice closes it.
#include "engine/core/component.h"

namespace engine {
class Node;
}

namespace game {
class ChangeController;
}

namespace app {

class DialogMotion;

class ChangeOfferPanel : public engine::Component {
 public:
  engine::Ref<game::ChangeController> controller;
  engine::Ref<DialogMotion> motion;

  void Watch();
  void Close();
};

// Builds the hidden offer under `parent`.
engine::Node* MakeChangeOffer(engine::Node* parent, game::ChangeController& controller);

}  // namespace app
