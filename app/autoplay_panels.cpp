#include "app/autoplay_panels.h"

#include <string>

#include "app/scene/second_chance_panel.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "game/flow/game_over.h"

namespace app {
namespace {

const engine::Node* Descendant(const engine::Node& node, const std::string& name) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const engine::Node* child = node.Child(i);
    if (child->name == name) return child;
    if (const engine::Node* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

template <typename T>
const engine::Node* ShownNode(const engine::World& world) {
  const T* panel = world.FindObject<T>(true);
  const engine::Node* node = panel ? panel->node() : nullptr;
  return node && node->ActiveInHierarchy() ? node : nullptr;
}

}  // namespace

Panel PanelShown(const engine::World& world) {
  if (ShownNode<SecondChancePanel>(world)) return Panel::SecondChance;
  if (ShownNode<game::UI::GameOver>(world)) return Panel::GameOver;
  return Panel::None;
}

std::vector<PointerStep> Tap(engine::Vec2 pixels) {
  return {{PointerStep::Kind::Press, pixels}, {PointerStep::Kind::Release, pixels}};
}

std::vector<PointerStep> TapOn(const engine::Node* button) {
  const engine::Camera* cam = engine::Camera::Main();
  if (!button || !cam || !button->ActiveInHierarchy()) return {};
  return Tap(cam->WorldToScreenPoint(button->WorldPosition()));
}

std::vector<PointerStep> PanelTap(const engine::World& world, Panel panel, bool accept) {
  const engine::Node* node = panel == Panel::SecondChance ? ShownNode<SecondChancePanel>(world)
                             : panel == Panel::GameOver   ? ShownNode<game::UI::GameOver>(world)
                                                          : nullptr;
  if (!node) return {};
  const char* button = panel == Panel::GameOver ? "Restart" : accept ? "Watch" : "Decline";
  return TapOn(Descendant(*node, button));
}

}  // namespace app
