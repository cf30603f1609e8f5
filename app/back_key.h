#pragma once
// The back key on the game screen does what a tap on the pause button would: it opens the pause
// panel; pressed again while the panel is shown, it is the panel's resume button. Where that tap
// would not reach the button (a dialog, the game-over sweep or an ad covers it) the key does
// nothing: it never takes a decision a dialog asks the player for.
namespace engine {
class World;
}

namespace app {

void PressBack(engine::World& world);

}  // namespace app
