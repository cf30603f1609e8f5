#pragma once
// Runs the game as a command line asks: the platform (the window, or headless when asked or when
// there is no display), fonts and audio, the world with the "Gameplay" scene, and the run loop.
#include "app/command_line.h"

namespace app {

// Returns the process exit code.
int RunGame(CommandLine options);

}  // namespace app
