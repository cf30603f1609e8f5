#pragma once
// The art gallery scene: every generated sprite and sound on one screen.
namespace engine {
class World;
}

namespace app {

// Registers "Gallery" with the world.
void RegisterGalleryScene(engine::World& world);

}  // namespace app
