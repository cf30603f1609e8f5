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

engine::ScreenImage* AddImage(Node& n, const engine::SpritePtr& sprite, engine::Vec2 size, int order) {
  auto* img = n.AddComponent<engine::ScreenImage>();
  img->sprite = sprite;
  img->size = size;
  img->sortingOrder = order;
  return img;
}

engine::TextLabel* AddText(Node& n, float size, Color color, int order, bool bold, engine::TextAlign align) {
  auto* t = n.AddComponent<engine::TextLabel>();
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
  t->bold = bold;
  t->align = align;
  return t;
}

Node* Child(Node& parent, const char* name, engine::Vec3 at) {
  Node* n = parent.world().CreateNode(name, &parent);
  n->localPosition = at;
  return n;
}

void BuildProgress(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* bar = Child(root, "Progress", {-30, -32, 0});
  AddImage(*bar, art->Get("bar_track"), {200, 22}, kRow + 1);
  Node* fill = Child(*bar, "Fill", {0, 0, 0});
  row._fill = AddImage(*fill, art->Get("bar_fill"), {200, 22}, kRow + 2);
  row._fill->fillMethod = engine::FillMethod::Horizontal;
  Node* percent = Child(*bar, "Percent", {150, 0, 0});
  row._fillText = AddText(*percent, 21, Color::Rgb(255, 226, 122), kRowParts, true, engine::TextAlign::Center);
}

void BuildUseButton(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* button = Child(root, "UseButton", {160, -30, 0});
  row._userBtn = AddImage(*button, art->Get("use_off"), {130, 48}, kRowParts);
  auto* click = button->AddComponent<engine::Button>();
  click->size = {130, 48};
  click->sortingOrder = kButtons;
  click->onClick.Bind(&row, [r = engine::Ref<game::Mission>(&row)] {
    if (r) r->UserBlock();
  });
  Node* label = Child(*button, "Label", {0, 1, 0});
  row._usertxt = AddText(*label, 21, Color::White(), kRowParts + 1, true, engine::TextAlign::Center);
  row._sprites = {art->Get("use_on"), art->Get("use_off")};
}

void BuildBadge(Node& root, game::Mission& row, const engine::SpriteAtlasPtr& art) {
  using namespace missions_layer;
  Node* badge = Child(root, "New", {196, 40, 0});
  AddImage(*badge, art->Get("badge"), {72, 32}, kRowParts + 2);
  Node* label = Child(*badge, "Label", {0, 1, 0});
  AddLabel(*label, "NEW", 17, Color::White(), kRowParts + 3, true, "missions_new");
  badge->SetActive(false);
  row._new = badge;
}

}  // namespace

engine::Template MissionRowTemplate(const engine::SpriteAtlasPtr& art) {
  return {"Mission", [art](Node& root) {
            using namespace missions_layer;
            auto* row = root.AddComponent<game::Mission>();
            AddImage(root, art->Get("row"), {kRowWidth, kRowHeight}, kRow);
            Node* gift = Child(root, "Gift", {-182, 0, 0});
            gift->localScale = {0.62f, 0.62f, 1};
            row->_giftParent = gift;
            Node* name = Child(root, "Name", {-125, 30, 0});
            row->_name = AddText(*name, 27, Color::White(), kRowParts, true, engine::TextAlign::Left);
            Node* info = Child(root, "Info", {-125, 2, 0});
            row->_info = AddText(*info, 19, Color::Rgb(190, 200, 240), kRowParts, false, engine::TextAlign::Left);
            BuildProgress(root, *row, art);
            BuildUseButton(root, *row, art);
            BuildBadge(root, *row, art);
          }};
}

}  // namespace app
