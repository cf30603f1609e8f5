#pragma once
// The pause panel (the score, the sound and music switches, resume and restart) and the pause
// button of the game screen that opens it. Built hidden.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {
class ScoreManager;
namespace UI {
class Pause;
}
}  // namespace game

namespace app {

game::UI::Pause* MakePausePanel(engine::World& w, engine::Node* parent, game::ScoreManager* scores);

// The round pause button at the right end of the top bar.
void MakePauseButton(engine::Node* topBar, game::UI::Pause* pause);

}  // namespace app
