/*
 * Tests a world point against the rectangle in the node's own space, edges included.
 */
#include "engine/input/clickable.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

bool Clickable::Contains(Vec2 worldPoint) const {
  const Vec2 p = node()->InverseTransformPoint(worldPoint) - offset;
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

}  // namespace engine
