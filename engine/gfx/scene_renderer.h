#pragma once
// Gathers the visible renderers of a world into a draw list, depth-first through the scene, then
// sorted by sorting order.
#include <cstdint>
#include <vector>

#include "engine/gfx/draw_list.h"

namespace engine {

class World;
class Camera;
class Node;
class Renderer2D;

// The scene's renderers in depth-first order, hidden ones too, kept between frames and walked for
// again only once the world's tree version moves on: a frame in which nothing was added,
// moved or killed visits the renderers alone, not every node. Those shown are kept too, and
// looked for again only once the structure version moves on (something shown or hidden).
class SceneCollector {
 public:
  void Collect(World& world, const Camera& camera, DrawList& out);

 private:
  // The renderers [begin, end) of a subtree whose root was switched off when it was listed.
  struct HiddenSpan {
    const Node* node;
    std::size_t begin, end;
  };
  void Refresh(World& world);
  void List(const Node& node, bool underHidden);
  void ListShown(const World& world);

  std::vector<Renderer2D*> renderers_;
  std::vector<HiddenSpan> hidden_;  // in the order of renderers_, none inside another
  std::vector<Renderer2D*> shown_;  // of renderers_, those active and enabled
  const World* world_ = nullptr;
  std::uint64_t tree_ = 0, structure_ = 0;
};

// Once, with nothing kept.
void CollectScene(World& world, const Camera& camera, DrawList& out);

}  // namespace engine
