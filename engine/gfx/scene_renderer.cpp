#include "engine/gfx/scene_renderer.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer2d.h"

namespace engine {
namespace {

// The component as a renderer, if it is one. A cast that fails walks the whole class tree: each
// type's answer is kept.
Renderer2D* AsRenderer(Component& c) {
  thread_local std::unordered_map<const std::type_info*, bool> draws;
  const auto [it, isNew] = draws.try_emplace(&typeid(c));
  if (isNew) it->second = dynamic_cast<Renderer2D*>(&c) != nullptr;
  return it->second ? static_cast<Renderer2D*>(&c) : nullptr;
}

void ListRenderers(const Node& node, std::vector<Renderer2D*>& out) {
  if (!node.ActiveSelf() || !node.IsAlive()) return;
  for (const auto& c : node.Components())
    if (Renderer2D* r = AsRenderer(*c); r && r->IsActiveAndEnabled()) out.push_back(r);
  for (const auto& child : node.Children()) ListRenderers(*child, out);
}
}  // namespace

void SceneCollector::Refresh(World& world) {
  renderers_.clear();
  for (const auto& root : world.Roots()) ListRenderers(*root, renderers_);
  world_ = &world;
  version_ = world.StructureVersion();
}

void SceneCollector::Collect(World& world, const Camera& camera, DrawList& out) {
  if (world_ != &world || version_ != world.StructureVersion()) Refresh(world);
  out.Clear();
  out.clearColor = camera.backgroundColor;
  for (Renderer2D* r : renderers_)
    if (r->IsActiveAndEnabled()) r->Collect(out, camera);
  out.Sort();
}

void CollectScene(World& world, const Camera& camera, DrawList& out) { SceneCollector().Collect(world, camera, out); }

}  // namespace engine
