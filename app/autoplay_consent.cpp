#include "app/autoplay_consent.h"

#include <string>

#include "app/autoplay_panels.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/camera.h"
#include "game/flow/consent.h"

namespace app {
namespace {

const engine::Node* ShownPanel(const game::UI::Consent* consent) {
  const engine::Node* shown = consent ? consent->_panel.Get() : nullptr;
  return shown && shown->ActiveInHierarchy() ? shown : nullptr;
}

}  // namespace

bool ConsentPanelShown(const game::UI::Consent* consent) { return ShownPanel(consent) != nullptr; }

bool ConsentPanelWaiting(const game::UI::Consent* consent) {
  const engine::Node* panel = ShownPanel(consent);
  if (!panel) return false;
  const auto* motion = panel->GetComponent<engine::Animation>();
  return !motion || !motion->IsPlaying();
}

std::vector<PointerStep> ConsentAnswerSteps(const game::UI::Consent* consent, bool yes) {
  const engine::Node* panel = ShownPanel(consent);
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
