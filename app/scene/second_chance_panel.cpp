#include "app/scene/second_chance_panel.h"

#include <cmath>
#include <string>

#include "app/art/art_library.h"
#include "app/art/change_art.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/change_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "game/flow/score_manager.h"
#include "game/flow/second_chance_controller.h"
#include "sdk/localisation/mutil_language.h"

namespace app {

using engine::Color;
using engine::Node;
using namespace change_ui;

namespace {

constexpr int kOrder = 140;  // above the game screen, below the ad overlays
constexpr float kCardY = 1.55f;
const Color kGold = Color::Rgb(255, 214, 90);
const Color kMuted = Color::Rgb(190, 198, 235);

void MakeCountdown(SecondChancePanel& view, Node* card) {
  Node* n = AddChild(card, "Countdown", {0, 0.25f, 0});
  AddImage(*n, art::ChangeArt()->Get("disc"), {1.55f, 1.55f}, kOrder + 2, Color::Rgb(16, 20, 52));
  AddImage(*AddChild(n, "Track"), art::ChangeArt()->Get("ring"), {1.55f, 1.55f}, kOrder + 3, Color::White().WithAlpha(0.12f));
  engine::ScreenImage* ring = AddImage(*AddChild(n, "Ring"), art::ChangeArt()->Get("ring"), {1.55f, 1.55f}, kOrder + 4, kGold);
  // With a radial fill, ShowCountdown can shrink this ring to an arc through fillAmount, while the
  // faint track ring beneath it stays whole.
  ring->fillMethod = engine::FillMethod::Radial360;
  view.ring = ring;
  view.secondsLeft = AddLabel(*AddChild(n, "Seconds", {0, 0.02f, 0}), "", 0.6f, Color::White(), kOrder + 5, true);
}

}  // namespace

void SecondChancePanel::OnEnable() {
  left_ = kCountdownSeconds;
  const game::SecondChanceController* c = controller.Get();
  const game::ScoreManager* s = c ? c->_scoreManager.Get() : nullptr;
  if (score) {
    score->SetVisible(s != nullptr);
    if (s)
      score->text = sdk::MutilLanguage::fillPlaceholders(sdk::MutilLanguage::getStringWithKey("second_chance_score", "Score {0}"),
                                                         {std::to_string(s->Score)});
  }
  ShowCountdown();
}

// Turns true as soon as a choice starts the closing motion, which stops the clock and makes
// further presses do nothing while the panel closes.
bool SecondChancePanel::Decided() const { return motion && motion->Closing(); }

void SecondChancePanel::OnFrame() {
  if (Decided()) return;
  left_ -= world().time.deltaTime;
  // Drawn before the zero test, so the frame that runs out of time shows 0 and an empty ring.
  ShowCountdown();
  if (left_ <= 0) Decline();
}

void SecondChancePanel::ShowCountdown() {
  if (ring) ring->fillAmount = std::max(0.f, left_ / kCountdownSeconds);
  // Rounded up: 7.2 seconds left reads 8, and 0 appears only once the time is gone. The clamp
  // keeps a long last frame from showing a negative number.
  if (secondsLeft) secondsLeft->text = std::to_string(static_cast<int>(std::ceil(std::max(0.f, left_))));
}

void SecondChancePanel::Watch() {
  if (Decided()) return;
  // Closing comes before the controller is told, so Decided already holds if that call leads back
  // to this panel.
  if (motion) motion->Close();
  if (game::SecondChanceController* c = controller.Get()) c->ActionSecondChance();
}

void SecondChancePanel::Decline() {
  if (Decided()) return;
  if (motion) motion->Close();
  if (game::SecondChanceController* c = controller.Get()) c->ActionNoThask();
}

SecondChanceParts MakeSecondChance(engine::World& w, Node* parent) {
  const Art& art = GetArt();
  Node* root = w.CreateNode("SecondChance", parent);
  auto* controller = root->AddComponent<game::SecondChanceController>();

  // High on the screen: the native ad shown with the panel takes the lower part.
  const Dialog dialog =
      MakeDialog(root, "SecondChancePanel", {{0, kCardY, 0}, {4.7f, 5.8f}, "Second chance", "second_chance_title", 2.2f}, kOrder);
  Node* panel = dialog.root;
  Node* card = dialog.card;
  AddCentredLines(card, "Text", {0, 1.6f, 0}, {"No piece fits any more.", "Watch a video to clear room and play on."}, 0.2f,
                  kMuted, kOrder + 2, "second_chance_text");

  auto* view = panel->AddComponent<SecondChancePanel>();
  view->controller = controller;
  MakeCountdown(*view, card);
  view->score = AddLabel(*AddChild(card, "Score", {0, -0.85f, 0}), "", 0.28f, Color::White(), kOrder + 2, true);

  engine::Button* watch = MakeButton(card, "Watch", {0, -1.6f, 0},
                                     {art.icons->Get("button_rect"),
                                      {3.3f, 0.86f},
                                      Color::Rgb(70, 200, 120),
                                      art::ChangeArt()->Get("video"),
                                      "Continue",
                                      "second_chance_watch",
                                      0.32f},
                                     kOrder + 2);
  watch->onClick.Bind(view, [view] { view->Watch(); });
  engine::Button* decline =
      MakeButton(card, "Decline", {0, -2.35f, 0},
                 {nullptr, {2.4f, 0.5f}, Color::White(), nullptr, "No, thanks", "second_chance_decline", 0.24f}, kOrder + 2);
  if (auto* label = decline->node()->FindChild("Label")->GetComponent<engine::TextLabel>()) label->color = kMuted;
  decline->size = {2.4f, 0.66f};  // a text link, but a finger's height to tap
  decline->onClick.Bind(view, [view] { view->Decline(); });

  view->motion = AddDialogMotion(dialog);
  return {controller, panel};
}

}  // namespace app
