#include "app/back_key.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/input/button.h"
#include "engine/input/pointer_dispatcher.h"
#include "game/flow/pause.h"

namespace app {
namespace {

bool Under(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->Parent())
    if (node == root) return true;
  return false;
}

// The shown buttons of this name in the game screen (ads have buttons of their own).
std::vector<engine::Button*> ScreenButtons(const engine::World& world, const std::string& name) {
  const engine::Node* screen = world.FindNode("Gameplay");
  std::vector<engine::Button*> found;
  for (engine::Button* b : world.FindObjects<engine::Button>())
    if (b->node()->name == name && Under(b->node(), screen)) found.push_back(b);
  return found;
}

// Clicks the button as a tap on its centre would, when such a tap would reach it.
bool Tap(engine::World& world, engine::Clickable* button) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!button || !camera || !button->node()->ActiveInHierarchy()) return false;
  const engine::Vec2 centre = button->node()->TransformPoint(button->offset);
  const engine::Vec2 px = camera->WorldToScreenPoint({centre.x, centre.y, 0});
  if (engine::PointerDispatcher::HitTest(world, px.x, px.y) != button) return false;
  button->onClick.Raise();
  return true;
}

}  // namespace

void PressBack(engine::World& world) {
  const game::UI::Pause* pause = world.FindObject<game::UI::Pause>(true);
  if (!pause) return;  // not the game screen
  std::vector<engine::Button*> targets = ScreenButtons(world, "Close");
  for (const char* name : {"Resume", "PauseButton"})
    for (engine::Button* b : ScreenButtons(world, name)) targets.push_back(b);
  for (engine::Button* b : targets)
    if (Tap(world, b)) return;
  engine::Log::Info("back key: ignored, no close, resume or pause button can be reached");
}

}  // namespace app
