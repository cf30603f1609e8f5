#pragma once
// Shows the tutorial's pointer stroke again and again while a tutorial board waits for its move;
// outside the tutorial boards it keeps the pointer and the line highlight hidden.
#include "engine/core/component.h"
#include "game/board/grid_manager.h"

namespace app {

class TutorialHand : public engine::Component {
 public:
  static constexpr float kStrokeEverySeconds = 2.6f;
  engine::Ref<game::GridManager> builder;

 protected:
  void OnFrame() override;

 private:
  float untilNext_ = 0.6f;
};

}  // namespace app
