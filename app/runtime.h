#pragma once
// Runs the game as a command line asks: the platform (the window, or headless when asked or when
// there is no display), fonts and audio, the world with the "Gameplay" scene, and the run loop.
#include <functional>

#include "app/command_line.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace app {

class Autoplay;

// For tools that run sessions: `started` once the world, the platform and the bot are up (before
// the first frame); `stopped` once the run has stopped, before the world goes.
struct RunHooks {
  std::function<void(engine::World&, engine::Platform&, Autoplay*)> started;
  std::function<void(engine::World&, Autoplay*)> stopped;
};

// Returns the process exit code.
int RunGame(CommandLine options, const RunHooks& hooks = {});

// Makes the art and the sounds now; every later run of the process reuses them.
void PrepareAssets();

}  // namespace app
