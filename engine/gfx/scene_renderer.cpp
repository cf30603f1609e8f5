#include "engine/gfx/scene_renderer.h"

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer2d.h"

namespace engine {

// Every renderer, shown or not, so that showing or hiding one (a drag's hints, every frame) leaves
// the list as it is. Those under a node switched off (a closed panel) are noted as one span, passed
// over in a single check while it stays off.
void SceneCollector::List(const Node& node, bool underHidden) {
  if (!node.IsAlive()) return;
  const bool opensSpan = !underHidden && !node.ActiveSelf();
  const std::size_t begin = renderers_.size();
  for (const auto& c : node.Components())
    if (c->Draws() && c->IsAlive()) renderers_.push_back(static_cast<Renderer2D*>(c.get()));
  for (const auto& child : node.Children()) List(*child, underHidden || opensSpan);
  if (opensSpan && renderers_.size() > begin) hidden_.push_back({&node, begin, renderers_.size()});
}

void SceneCollector::Refresh(World& world) {
  renderers_.clear();
  hidden_.clear();
  for (const auto& root : world.Roots()) List(*root, false);
  world_ = &world;
  tree_ = world.TreeVersion();
}

// Those that draw now: what is shown changes only by a creation, an enable or a disable, each of
// which moves the structure version.
void SceneCollector::ListShown(const World& world) {
  shown_.clear();
  auto span = hidden_.begin();
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    if (span != hidden_.end() && span->begin == i) {
      const HiddenSpan& s = *span++;
      if (!s.node->ActiveInHierarchy()) {
        i = s.end - 1;  // the whole subtree is still off
        continue;
      }
    }
    if (renderers_[i]->IsActiveAndEnabled()) shown_.push_back(renderers_[i]);
  }
  structure_ = world.StructureVersion();
}

void SceneCollector::Collect(World& world, const Camera& camera, DrawList& out) {
  const bool treeMoved = world_ != &world || tree_ != world.TreeVersion();
  if (treeMoved) Refresh(world);
  if (treeMoved || structure_ != world.StructureVersion()) ListShown(world);
  out.Clear();
  out.clearColor = camera.backgroundColor;
  for (Renderer2D* r : shown_) r->Collect(out, camera);
  out.Sort();
}

void CollectScene(World& world, const Camera& camera, DrawList& out) { SceneCollector().Collect(world, camera, out); }

}  // namespace engine
