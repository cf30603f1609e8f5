/*
 * Hands the world BuildGameScreen under the name that LoadScene asks for.
 */
#include "app/gameplay_scene.h"

#include "app/scene/game_screen.h"
#include "engine/core/world.h"

namespace app {

void RegisterGameplayScene(engine::World& world) { world.RegisterScene("Gameplay", BuildGameScreen); }

}  // namespace app
