#include "app/scene/change_parts.h"

#include "app/art/art_library.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"

namespace app::change_ui {

using engine::Node;

namespace {

constexpr engine::Color kTitleColour = engine::Color::Rgb(255, 214, 90);

}  // namespace

void AddCentredLines(Node* parent, const std::string& name, engine::Vec3 at, const std::vector<std::string>& lines, float size,
                     engine::Color color, int order, const std::string& key) {
  constexpr float kLineSpacing = 1.35f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Node* n = AddChild(parent, name + std::to_string(i + 1), at - engine::Vec3{0, i * size * kLineSpacing, 0});
    AddLabel(*n, lines[i], size, color, order, false, key + "_" + std::to_string(i + 1));
  }
}

Node* ModalBackdrop(Node* dialog, int order) {
  dialog->AddComponent<engine::ModalOverlay>()->sortingOrder = order;
  Node* backdrop = AddChild(dialog, "Backdrop");
  AddImage(*backdrop, nullptr, {60, 60}, order, DialogMotion::kDim);
  return backdrop;
}

Dialog MakeDialog(Node* parent, const std::string& name, const DialogLook& look, int order) {
  Node* root = AddChild(parent, name);
  root->SetActive(false);
  Node* backdrop = ModalBackdrop(root, order);
  Node* card = AddChild(root, "Card", look.cardAt);
  AddImage(*card, GetArt().icons->Get("panel"), look.cardSize, order + 1);
  engine::TextLabel* title =
      AddLabel(*AddChild(card, "Title", {0, look.titleY, 0}), look.title, 0.46f, kTitleColour, order + 2, true, look.key);
  return {root, backdrop, card, title};
}

DialogMotion* AddDialogMotion(const Dialog& dialog) {
  auto* motion = dialog.root->AddComponent<DialogMotion>();
  // DialogMotion::OnCreate reads the card's pose, so the card must be set before that runs.
  motion->backdrop = dialog.backdrop;
  motion->card = dialog.card;
  return motion;
}

engine::Button* MakeButton(Node* parent, const std::string& name, engine::Vec3 at, const ButtonLook& look, int order) {
  Node* n = AddChild(parent, name, at);
  if (look.base) AddImage(*n, look.base, look.size, order, look.tint);
  const float iconSize = look.size.y * 0.62f;
  const bool both = look.icon && !look.label.empty();
  if (look.icon) {
    const float x = both ? -look.size.x / 2 + look.size.y * 0.62f : 0;
    AddImage(*AddChild(n, "Icon", {x, 0.02f, 0}), look.icon, {iconSize, iconSize}, order + 1);
  }
  if (!look.label.empty()) {
    const float x = both ? iconSize * 0.45f : 0;
    AddLabel(*AddChild(n, "Label", {x, 0.02f, 0}), look.label, look.labelSize, engine::Color::White(), order + 1, true, look.key);
  }
  auto* button = n->AddComponent<engine::Button>();
  button->size = look.size;
  button->sortingOrder = order + 2;
  return button;
}

}  // namespace app::change_ui
