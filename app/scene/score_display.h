#pragma once
// The score on screen: the score and the best score (under a crown) in the top bar, and the
// scoring object under the board with its effects, so that a pop-up at (x, y) lands on cell
// (x, y): the score pop-up and combo banner templates and the multi-line praise, one variant each
// for 2, 3, 4 and 5 or more lines.
namespace engine {
class Node;
}  // namespace engine

namespace game {
class GridData;
class ScoreManager;
}  // namespace game

namespace app {

game::ScoreManager* MakeScoreDisplay(engine::Node* board, engine::Node* topBar);

}  // namespace app
