#pragma once
// The change button: a round button with the change icon, ringed by the star bar that fills
// clockwise from the top, a halo while the bar is full, and a red badge counting banked changes.
// Its animation has the clips "Disable" (dimmed while change mode is on) and "Enable". It sits at
// the top bar's left end, across from the pause button.
namespace engine {
class Node;
}  // namespace engine

namespace game {
class ChangeBtn;
}

namespace app {

game::ChangeBtn* MakeChangeBar(engine::Node* topBar);

}  // namespace app
