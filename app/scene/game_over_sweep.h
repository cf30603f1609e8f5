#pragma once
// The game-over sweep's scene parts: the grey cover laid over each block that is left, and the
// overlay that holds every tap back while the sweep runs.
#include "engine/gfx/sprite.h"
#include "engine/scene/template.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace app {

// A block's look without its colour, as a template of one sprite just above the block.
engine::Template GreyCoverTemplate(const engine::Sprite& block);

// Hidden until the sweep starts.
engine::Node* MakeSweepOverlay(engine::World& w, engine::Node* parent);

}  // namespace app
