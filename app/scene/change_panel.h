#pragma once
// Change mode on the game screen: the chooser (a modal dialog of snapping pages with a button per
// piece of the spawner's list, carrying the change controller), an arrow over each tray slot and a
// line above the board saying what they ask for, the offer of a change for a video with its
// "no video" notice. The game's wiring binds a tap on a slot in change mode to the chooser.
namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {
class BlockSpawner;
class ChangeController;
}  // namespace game

namespace app {

// `parent` is the layout's content, `board` the board's frame (the hint sits above it); the
// spawner's slots must exist.
game::ChangeController* MakeChangeMode(engine::World& w, engine::Node* parent, engine::Node* board, game::BlockSpawner& spawner);

}  // namespace app
