#include "engine/gfx/scene_renderer.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer2d.h"

namespace engine {
namespace {

// The component as a renderer, if it is one. Every component is asked every frame, and a cast that
// fails walks the whole class tree: each type's answer is kept.
Renderer2D* AsRenderer(Component& c) {
  thread_local std::unordered_map<const std::type_info*, bool> draws;
  const auto [it, isNew] = draws.try_emplace(&typeid(c));
  if (isNew) it->second = dynamic_cast<Renderer2D*>(&c) != nullptr;
  return it->second ? static_cast<Renderer2D*>(&c) : nullptr;
}

void CollectNode(const Node& node, const Camera& camera, DrawList& out) {
  if (!node.ActiveSelf() || !node.IsAlive()) return;
  for (const auto& c : node.Components())
    if (Renderer2D* r = AsRenderer(*c); r && r->IsActiveAndEnabled()) r->Collect(out, camera);
  for (const auto& child : node.Children()) CollectNode(*child, camera, out);
}
}  // namespace

void CollectScene(World& world, const Camera& camera, DrawList& out) {
  out.Clear();
  out.clearColor = camera.backgroundColor;
  for (const auto& root : world.Roots()) CollectNode(*root, camera, out);
  out.Sort();
}

}  // namespace engine
