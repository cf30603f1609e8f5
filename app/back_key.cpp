#include "app/back_key.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/input/button.h"
#include "engine/input/pointer_dispatcher.h"
#include "game/flow/pause.h"

namespace app {
namespace {

engine::Button* PauseButton(const engine::World& world) {
  for (engine::Button* b : world.FindObjects<engine::Button>())
    if (b->node()->name == "PauseButton") return b;
  return nullptr;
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
  const bool paused = pause->node()->ActiveInHierarchy();
  engine::Clickable* target = PauseButton(world);
  if (paused) {
    const engine::Node* resume = pause->node()->FindChild("Frame/Card/Resume");
    target = resume ? resume->GetComponent<engine::Clickable>() : nullptr;
  }
  if (Tap(world, target)) return;
  engine::Log::Info(std::string("back key: ignored, the ") + (paused ? "resume" : "pause") + " button is covered");
}

}  // namespace app
