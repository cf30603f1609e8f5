#include "engine/gfx/scene_renderer.h"

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer2d.h"

namespace engine {
namespace {

// Every renderer, shown or not: which of them draw is asked each frame, so that showing or hiding
// one (a drag's hints, every frame) leaves the list as it is.
void ListRenderers(const Node& node, std::vector<Renderer2D*>& out) {
  if (!node.IsAlive()) return;
  for (const auto& c : node.Components())
    if (c->Draws() && c->IsAlive()) out.push_back(static_cast<Renderer2D*>(c.get()));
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
