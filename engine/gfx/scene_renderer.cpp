/*
 * Refills the draw list from the world's roots downwards, replacing whatever it held.
 */
#include "engine/gfx/scene_renderer.h"

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer2d.h"

namespace engine {
namespace {
void CollectNode(const Node& node, const Camera& camera, DrawList& out) {
  // An inactive or dead node returns before its children are reached, so its whole subtree stays
  // out of the list.
  if (!node.ActiveSelf() || !node.IsAlive()) return;
  for (const auto& c : node.Components())
    if (auto* r = dynamic_cast<Renderer2D*>(c.get()); r && r->IsActiveAndEnabled()) r->Collect(out, camera);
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
