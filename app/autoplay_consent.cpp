#include "app/autoplay_consent.h"

#include <string>

#include "app/autoplay_panels.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/camera.h"
#include "game/flow/consent.h"

namespace app {
namespace {

const engine::Node* ShownPanel(const engine::World& world) {
  const game::UI::Consent* panel = world.FindObject<game::UI::Consent>(true);
  const engine::Node* shown = panel ? panel->_panel.Get() : nullptr;
  return shown && shown->ActiveInHierarchy() ? shown : nullptr;
}

}  // namespace

bool ConsentPanelShown(const engine::World& world) { return ShownPanel(world) != nullptr; }

bool ConsentPanelWaiting(const engine::World& world) {
  const engine::Node* panel = ShownPanel(world);
  if (!panel) return false;
  const auto* motion = panel->GetComponent<engine::Animation>();
  return !motion || !motion->IsPlaying();
}

std::vector<PointerStep> ConsentAnswerSteps(const engine::World& world, bool yes) {
  const engine::Node* panel = ShownPanel(world);
  const engine::Camera* cam = engine::Camera::Main();
  if (!panel || !cam) return {};
  const engine::Node* card = panel->FindChild("Frame/Card");
  if (!card) return {};
  std::vector<PointerStep> steps;
  const auto tap = [&](const engine::Node* button) {
    const std::vector<PointerStep> t = TapOn(button);
    steps.insert(steps.end(), t.begin(), t.end());
  };
  const char* choice = yes ? "Yes" : "No";
  for (const char* row : {"AdsChoice", "AnalyticsChoice"})
    if (const engine::Node* r = card->FindChild(row)) tap(r->FindChild(choice));
  tap(card->FindChild("Save"));
  return steps;
}

}  // namespace app
