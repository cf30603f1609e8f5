#pragma once
// Marks the rate button of the game-over panel; it has no behaviour of its own.
#include "engine/core/component.h"

namespace game {

class Rating : public engine::Component {};

}  // namespace game
