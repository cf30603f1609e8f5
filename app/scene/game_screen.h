#pragma once
// Builds the game screen's objects into the world: camera, backdrop, board, tray, the game's
// components, their references and notification bindings.
namespace engine {
class World;
}

namespace app {

void BuildGameScreen(engine::World& world);

// The names of the regular pieces, in the spawner's order.
extern const char* const kRegularPieceNames[18];

}  // namespace app
