#pragma once
// What the bot meets between moves when it plays on past the end of a game: the second-chance
// panel (watch or decline), the game-over panel (play again) and a full-screen ad or rewarded
// video over the game (closed once its countdown allows). Taps are in pixels, press then release.
#include <optional>
#include <vector>

#include "app/autoplay_pointer.h"

namespace engine {
class Node;
class World;
}

namespace app {

enum class Panel { None, SecondChance, GameOver };

// The panel up and waiting for a tap, if any.
Panel PanelShown(const engine::World& world);
// The tap on the panel's button: the second chance's "Watch" or "Decline", the game over's
// "Restart"; empty when the button is not on the screen.
std::vector<PointerStep> PanelTap(const engine::World& world, Panel panel, bool accept);
// A tap there: a bomb offer asks for its video so.
std::vector<PointerStep> Tap(engine::Vec2 pixels);
// A tap on the button's centre; empty when it is not on the screen.
std::vector<PointerStep> TapOn(const engine::Node* button);

}  // namespace app
