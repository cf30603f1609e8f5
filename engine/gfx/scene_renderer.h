#pragma once
// Gathers the visible renderers of a world into a draw list, depth-first through the scene, then
// sorted by sorting order.
#include "engine/gfx/draw_list.h"

namespace engine {

class World;
class Camera;

void CollectScene(World& world, const Camera& camera, DrawList& out);

}  // namespace engine
