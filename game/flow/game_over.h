#pragma once
// The game-over panel: the final and the best score, the leaderboard submission of the best, and
// the panel's buttons (play again, rate, leaderboard, share). While it is shown no piece can be
// picked up and a native ad takes the banner's place.
#include "engine/core/component.h"
#include "engine/scene/node.h"

namespace game {
class ScoreManager;
}

namespace game::UI {

// The ads while a panel is up: the banner gives way to a native ad in the lower part of the
// screen, under the panel; when the panel goes, the banner comes back.
void ShowPanelAds();
void HidePanelAds();

class GameOver : public engine::Component {
 public:
  engine::Ref<ScoreManager> _scoreManager;
  engine::Ref<engine::Node> _scoreParent;       // digits of the final score
  engine::Ref<engine::Node> _hightscoreParent;  // digits of the best score

  // The game is lost: submits the best (when this game did not beat it) or stores the new best,
  // draws both numbers and clears the running score.
  void ShowScore();
  // A new game: the change bar and the banked changes are emptied and the scene reloads.
  void Restart();
  void Rating();
  void LeadBoard();
  void Share();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game::UI
