#pragma once
// The back key on the game screen does what a tap would, on the first of these a tap could reach:
// the close button of the dialog on top (the missions list, the piece chooser, the change offer),
// the pause panel's resume button, the pause button. So it closes a dialog, resumes from the
// pause panel, and otherwise opens it. Where none can be reached (the tutorial, the second-chance
// offer, the game-over sweep and panel, an ad) it does nothing: it never takes a decision that a
// dialog without a close button asks the player for, and an ad closes by its own button.
namespace engine {
class World;
}

namespace app {

void PressBack(engine::World& world);

}  // namespace app
