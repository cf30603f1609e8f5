#pragma once
// The tutorial's overlays: a veil over the top bar (it also swallows taps on the buttons there)
// and veils over the two empty tray slots, so that only the board and the stage's piece stand out;
// and the caption that tells the player what to do at each stage.
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace engine {
class World;
}
namespace game::UI {
class PrepareButton;
}

namespace app {

// The masks, hidden: the game controller shows them in the stages that use them.
std::vector<engine::Ref<engine::Node>> MakeTutorialMasks(engine::World& w, engine::Node* board, engine::Node* tray);

// The caption above the board; it follows the tutorial stage on its own.
void MakeTutorialCaption(engine::Node* board, game::UI::PrepareButton* stageSlot);

}  // namespace app
