#include "app/scene/change_offer_panel.h"

#include "app/art/art_library.h"
#include "app/art/change_art.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/change_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "game/flow/change_controller.h"

namespace app {

using engine::Color;
using engine::Node;
using namespace change_ui;

namespace {
constexpr int kOrder = 130;
}

void ChangeOfferPanel::Watch() {
  // Closing() is true from the first accepted press until the next showing, so a repeated press
  // cannot ask for a second reward.
  if (!motion || motion->Closing()) return;
  motion->Close();
  if (game::ChangeController* c = controller.Get()) c->ShowRewardChangeBlock();
}

void ChangeOfferPanel::Close() {
  // Needs no Closing() check of its own, as DialogMotion::Close() ignores a call while the exit
  // runs.
  if (motion) motion->Close();
}

Node* MakeChangeOffer(Node* parent, game::ChangeController& controller) {
  const Art& art = GetArt();
  const Dialog dialog =
      MakeDialog(parent, "ChangeOffer", {{0, 0.4f, 0}, {4.5f, 4.7f}, "Change a piece", "change_offer_title", 1.75f}, kOrder);
  dialog.title->maxWidth = 3.1f;  // clear of the close button
  Node* root = dialog.root;
  Node* card = dialog.card;
  Node* badge = AddChild(card, "Badge", {0, 0.6f, 0});
  AddImage(*badge, art.icons->Get("button_round"), {1.35f, 1.35f}, kOrder + 2, Color::Rgb(90, 150, 255));
  AddImage(*AddChild(badge, "Icon"), art.icons->Get("change"), {1.0f, 1.0f}, kOrder + 3);
  AddCentredLines(card, "Text", {0, -0.35f, 0},
                  {"Fill the bar with stars to earn changes,", "or watch a video to swap a piece now."}, 0.19f,
                  Color::Rgb(190, 198, 235), kOrder + 2, "change_offer_text");

  auto* view = root->AddComponent<ChangeOfferPanel>();
  view->controller = &controller;
  engine::Button* watch = MakeButton(card, "Watch", {0, -1.45f, 0},
                                     {art.icons->Get("button_rect"),
                                      {3.2f, 0.84f},
                                      Color::Rgb(70, 200, 120),
                                      art::ChangeArt()->Get("video"),
                                      "Watch",
                                      "change_offer_watch",
                                      0.32f},
                                     kOrder + 2);
  watch->onClick.Bind(view, [view] { view->Watch(); });
  engine::Button* close = MakeButton(
      card, "Close", {1.95f, 2.05f, 0},
      {art.icons->Get("button_round"), {0.62f, 0.62f}, Color::Rgb(230, 80, 90), art.icons->Get("close"), "", "", 0}, kOrder + 3);
  close->size = {0.75f, 0.75f};  // a finger's width, more than it shows
  close->onClick.Bind(view, [view] { view->Close(); });

  view->motion = AddDialogMotion(dialog);
  return root;
}

}  // namespace app
