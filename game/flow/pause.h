#pragma once
// The pause panel: the running score, and a restart that abandons the game in progress. While it
// is shown a native ad takes the banner's place.
#include "engine/core/component.h"
#include "engine/scene/node.h"

namespace game {
class ScoreManager;
}

namespace game::UI {

class Pause : public engine::Component {
 public:
  engine::Ref<ScoreManager> _scoreManager;
  engine::Ref<engine::Node> _scoreParent;

  // Saves an empty board, clears the running score and the change bar, and reloads the scene.
  void Restart();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawScore();
};

}  // namespace game::UI
