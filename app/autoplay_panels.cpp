#include "app/autoplay_panels.h"

#include <string>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"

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

}  // namespace

const engine::Node* ScenePanels::ShownNode(const engine::World& world, Panel panel) {
  const engine::Component* c = panel == Panel::SecondChance ? static_cast<engine::Component*>(Find(world, secondChance_))
                               : panel == Panel::GameOver   ? Find(world, gameOver_)
                                                            : nullptr;
  const engine::Node* node = c ? c->node() : nullptr;
  return node && node->ActiveInHierarchy() ? node : nullptr;
}

Panel ScenePanels::Shown(const engine::World& world) {
  for (const Panel p : {Panel::SecondChance, Panel::GameOver})
    if (ShownNode(world, p)) return p;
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

std::vector<PointerStep> ScenePanels::Tap(const engine::World& world, Panel panel, bool accept) {
  const engine::Node* node = ShownNode(world, panel);
  if (!node) return {};
  const char* button = panel == Panel::GameOver ? "Restart" : accept ? "Watch" : "Decline";
  return TapOn(Descendant(*node, button));
}

}  // namespace app
