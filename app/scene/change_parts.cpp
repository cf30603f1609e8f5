#include "app/scene/change_parts.h"

#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"

namespace app::change_ui {

using engine::Node;

Node* Child(Node* parent, const std::string& name, engine::Vec3 at) {
  Node* n = parent->world().CreateNode(name, parent);
  n->localPosition = at;
  return n;
}

engine::ScreenImage* Image(Node& n, const engine::SpritePtr& sprite, engine::Vec2 size, engine::Color color, int order) {
  auto* img = n.AddComponent<engine::ScreenImage>();
  img->sprite = sprite;
  img->size = size;
  img->color = color;
  img->sortingOrder = order;
  return img;
}

void AddCentredLines(Node* parent, const std::string& name, engine::Vec3 at, const std::vector<std::string>& lines,
                     float size, engine::Color color, int order, const std::string& key) {
  constexpr float kLineSpacing = 1.35f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Node* n = Child(parent, name + std::to_string(i + 1), at - engine::Vec3{0, i * size * kLineSpacing, 0});
    AddLabel(*n, lines[i], size, color, order, false, key + "_" + std::to_string(i + 1));
  }
}

Node* ModalBackdrop(Node* dialog, int order, float alpha) {
  dialog->AddComponent<engine::ModalOverlay>()->sortingOrder = order;
  Node* backdrop = Child(dialog, "Backdrop");
  Image(*backdrop, nullptr, {60, 60}, engine::Color::Black().WithAlpha(alpha), order);
  return backdrop;
}

engine::Button* MakeButton(Node* parent, const std::string& name, engine::Vec3 at, const ButtonLook& look, int order) {
  Node* n = Child(parent, name, at);
  if (look.base) Image(*n, look.base, look.size, look.tint, order);
  const float iconSize = look.size.y * 0.62f;
  const bool both = look.icon && !look.label.empty();
  if (look.icon) {
    const float x = both ? -look.size.x / 2 + look.size.y * 0.62f : 0;
    Image(*Child(n, "Icon", {x, 0.02f, 0}), look.icon, {iconSize, iconSize}, engine::Color::White(), order + 1);
  }
  if (!look.label.empty()) {
    const float x = both ? iconSize * 0.45f : 0;
    AddLabel(*Child(n, "Label", {x, 0.02f, 0}), look.label, look.labelSize, engine::Color::White(), order + 1, true,
             look.key);
  }
  auto* button = n->AddComponent<engine::Button>();
  button->size = look.size;
  button->sortingOrder = order + 2;
  return button;
}

}  // namespace app::change_ui
