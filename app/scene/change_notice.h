#pragma once
// The "no video" notice: shown when no rewarded video could be played for a change, it rises over
// the tray, stays a moment and goes by itself. It takes no presses.
#include "engine/core/component.h"

namespace engine {
class Node;
}

namespace app {

class DialogMotion;

class ChangeNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.4f;

  engine::Ref<DialogMotion> motion;

 protected:
  void OnEnable() override { left_ = kShowSeconds; }
  void OnFrame() override;

 private:
  float left_ = kShowSeconds;
};

// Builds the hidden notice under `parent`.
engine::Node* MakeChangeNotice(engine::Node* parent);

}  // namespace app
