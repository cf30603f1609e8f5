#pragma once
// The game-over panel: "Game over", the final score, the best score under a crown, play again,
// and the leaderboard, rate and share buttons. Built hidden; the game controller shows its root.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {
class ScoreManager;
}

namespace app {

// Answers the panel's root, which carries the UI::GameOver component.
engine::Node* MakeGameOverPanel(engine::World& w, engine::Node* parent, game::ScoreManager* scores);

}  // namespace app
