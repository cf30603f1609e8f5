#include "app/scene/change_chooser_panel.h"

#include "app/art/art_library.h"
#include "app/art/change_art.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/change_pager.h"
#include "app/scene/change_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/input/scroll_view.h"
#include "game/flow/change_controller.h"

namespace app {

using engine::Color;
using engine::Node;
using namespace change_ui;

namespace {

constexpr int kOrder = 110;  // the pieces' previews draw at 120 (the controller's)
constexpr int kTileOrder = 116;
constexpr float kPageWidth = 5.0f;  // more than the card, so a neighbour page starts out of sight
constexpr float kTile = 1.5f;

engine::Template TileTemplate() {
  return {"Btn", [](Node& n) {
            AddImage(n, art::ChangeArt()->Get("tile"), {kTile, kTile}, kTileOrder);
            auto* button = n.AddComponent<engine::Button>();
            button->size = {kTile, kTile};
            button->sortingOrder = kTileOrder + 1;
          }};
}

void MakeScroll(game::ChangeController& change, Node* card) {
  Node* scrollNode = AddChild(card, "Scroll", {0, -0.05f, 0});
  auto* area = scrollNode->AddComponent<engine::Clickable>();
  area->size = {kPageWidth, 3.4f};
  area->sortingOrder = kOrder + 3;
  auto* scroll = scrollNode->AddComponent<engine::ScrollView>();
  scroll->pageWidth = kPageWidth;
  change._scrollView = scroll;
  change._viewPort = AddChild(scrollNode, "Viewport");
  change._content = {"Content", [](Node&) {}};
  change._tab = {"Tab", [](Node&) {}};
  change._btn = TileTemplate();
  // Six pieces over three columns give a page of two rows; the 1.62 spacing leaves a gap of 0.12
  // between tiles 1.5 wide.
  change._countItemInTab = 6;
  change._columnsInTab = 3;
  change._btnSpacing = {1.62f, 1.62f};
  change._previewScale = 0.28f;

  auto* pager = scrollNode->AddComponent<ChangePager>();
  pager->scroll = scroll;
  // Has to reach past the outer column: with three columns centred on the page, its tiles sit at
  // 1.62, inside 1.7, and so show whole at rest.
  pager->viewHalfWidth = 1.7f;
  pager->dots = AddChild(card, "Dots", {0, -1.95f, 0});
  pager->dotSprite = art::ChangeArt()->Get("disc");
  pager->dotOrder = kOrder + 2;
}

}  // namespace

void ChangeChooserPanel::Close() {
  // A second press during the exit stops here, so ShowArrow is called once per closing.
  if (!motion || motion->Closing()) return;
  motion->Close();
  if (game::ChangeController* c = controller.Get()) c->ShowArrow();
}

void ChangeChooserPanel::OnDisable() {
  // While IsChange is still set the button stays dimmed, as the player is back to picking a slot;
  // a disable after the mode has ended plays "Enable".
  const game::ChangeController* c = controller.Get();
  if (c && !c->IsChange)
    if (engine::Animation* anim = changeButtonAnim.Get()) anim->Play("Enable");
}

game::ChangeController* MakeChangeChooser(Node* parent) {
  const Art& art = GetArt();
  const Dialog dialog = MakeDialog(parent, "ChangeChooser",
                                   {{0, 0.55f, 0}, {5.45f, 5.2f}, "Pick a new piece", "change_chooser_title", 2.05f}, kOrder);
  dialog.title->maxWidth = 4.0f;  // clear of the close button
  Node* root = dialog.root;
  Node* card = dialog.card;

  auto* change = root->AddComponent<game::ChangeController>();
  MakeScroll(*change, card);
  auto* view = root->AddComponent<ChangeChooserPanel>();
  view->controller = change;
  engine::Button* close = MakeButton(
      card, "Close", {2.3f, 2.2f, 0},
      {art.icons->Get("button_round"), {0.62f, 0.62f}, Color::Rgb(230, 80, 90), art.icons->Get("close"), "", "", 0}, kOrder + 4);
  close->size = {0.75f, 0.75f};  // a finger's width, more than it shows
  close->onClick.Bind(view, [view] { view->Close(); });

  view->motion = AddDialogMotion(dialog);
  return change;
}

}  // namespace app
