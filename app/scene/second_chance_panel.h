#pragma once
// The second-chance panel: a modal dialog over the stuck board with the running score, a countdown
// ring, a button to watch a video for the second chance and one to decline. The controller sits on
// an always-active parent, so it preloads a video from the first frame and its clearing routine
// outlives the panel; the panel closes on any choice, and the countdown running out declines.
#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {
class SecondChanceController;
}

namespace app {

class DialogMotion;

class SecondChancePanel : public engine::Component {
 public:
  static constexpr float kCountdownSeconds = 8;

  engine::Ref<game::SecondChanceController> controller;
  engine::Ref<DialogMotion> motion;
  engine::Ref<engine::ScreenImage> ring;
  engine::Ref<engine::TextLabel> secondsLeft;
  engine::Ref<engine::TextLabel> score;

  void Watch();
  void Decline();

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  bool Decided() const;
  void ShowCountdown();
  float left_ = kCountdownSeconds;
};

struct SecondChanceParts {
  game::SecondChanceController* controller = nullptr;
  engine::Node* panel = nullptr;  // hidden; the game-over routine shows it
};

// Builds the controller's node and, under it, the hidden panel, centred on `parent`.
SecondChanceParts MakeSecondChance(engine::World& w, engine::Node* parent);

}  // namespace app
