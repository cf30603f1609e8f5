#pragma once
// The "Gameplay" scene, built in code: every object, template, reference and notification
// binding of the game screen.
namespace engine {
class World;
}

namespace app {

// Registers "Gameplay" with the world (loading it is the caller's).
void RegisterGameplayScene(engine::World& world);

}  // namespace app
