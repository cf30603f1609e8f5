#pragma once
#include <cstdint>

namespace game {

// Tutorial stages, then the real game.
enum class GameState : std::int32_t { Tut1 = 0, Tut2 = 1, Tut3 = 2, GamePlay = 3 };

}  // namespace game
