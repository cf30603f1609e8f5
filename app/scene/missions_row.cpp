/*
 * Supplies the "Mission" template, whose builder makes one list row and connects it to a
 * game::Mission component. The component is added first, and each helper then stores the images
 * and labels it makes in that component's fields. Texts start empty and the badge hidden, so a new
 * row shows no mission until the component is filled in.
 */
#include "app/scene/missions_row.h"

#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/button.h"
#include "game/missions/mission.h"

namespace app {

using engine::Color;
using engine::Node;

namespace {

// The fill is as large as the track and drawn one order above it, so progress shows by how much of
// its width is filled, not by resizing. The percentage is centred 50 units past the bar's right
// end.
void BuildProgress(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* bar = AddChild(&root, "Progress", {-30, -32, 0});
  AddImage(*bar, art->Get("bar_track"), {200, 22}, kRow + 1);
  Node* fill = AddChild(bar, "Fill", {0, 0, 0});
  row._fill = AddImage(*fill, art->Get("bar_fill"), {200, 22}, kRow + 2);
  row._fill->fillMethod = engine::FillMethod::Horizontal;
  Node* percent = AddChild(bar, "Percent", {150, 0, 0});
  row._fillText = AddLabel(*percent, "", 21, Color::Rgb(255, 226, 122), kRowParts, true);
  row._fillText->align = engine::TextAlign::Center;
}

void BuildUseButton(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* button = AddChild(&root, "UseButton", {160, -30, 0});
  // Starts with the disabled picture, the one at index 1 of _sprites.
  row._userBtn = AddImage(*button, art->Get("use_off"), {130, 48}, kRowParts);
  auto* click = button->AddComponent<engine::Button>();
  click->size = {130, 48};
  click->sortingOrder = kButtons;
  click->onClick.Bind(&row, [r = engine::Ref<game::Mission>(&row)] {
    if (r) r->UserBlock();
  });
  Node* label = AddChild(button, "Label", {0, 1, 0});
  row._usertxt = AddLabel(*label, "", 21, Color::White(), kRowParts + 1, true);
  row._usertxt->align = engine::TextAlign::Center;
  // The order is part of the contract with Mission: index 0 is the usable look, index 1 the
  // unusable one.
  row._sprites = {art->Get("use_on"), art->Get("use_off")};
}

void BuildBadge(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* badge = AddChild(&root, "New", {196, 40, 0});
  AddImage(*badge, art->Get("badge"), {72, 32}, kRowParts + 2);
  Node* label = AddChild(badge, "Label", {0, 1, 0});
  AddLabel(*label, "NEW", 17, Color::White(), kRowParts + 3, true, "missions_new");
  // Hidden by default; the row reaches it through _new.
  badge->SetActive(false);
  row._new = badge;
}

}  // namespace

engine::Template MissionRowTemplate(const engine::SpriteAtlasPtr& art) {
  // The atlas pointer is captured by copy because the builder runs after this function has
  // returned, when the reference parameter may no longer be valid.
  return {"Mission", [art](Node& root) {
            using namespace missions_layer;
            auto* row = root.AddComponent<game::Mission>();
            AddImage(root, art->Get("row"), {kRowWidth, kRowHeight}, kRow);
            Node* gift = AddChild(&root, "Gift", {-182, 0, 0});
            gift->localScale = {0.62f, 0.62f, 1};
            row->_giftParent = gift;
            Node* name = AddChild(&root, "Name", {-125, 30, 0});
            row->_name = AddLabel(*name, "", 27, Color::White(), kRowParts, true);
            row->_name->align = engine::TextAlign::Left;
            Node* info = AddChild(&root, "Info", {-125, 2, 0});
            row->_info = AddLabel(*info, "", 19, Color::Rgb(190, 200, 240), kRowParts, false);
            row->_info->align = engine::TextAlign::Left;
            BuildProgress(root, *row, art);
            BuildUseButton(root, *row, art);
            BuildBadge(root, *row, art);
          }};
}

}  // namespace app
