/*
 * Builds a star's outline by alternating outer and inner corners around the centre.
 */
#include "app/art/shapes.h"

namespace app::art {

Polygon Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees) {
  Polygon p;
  // Minus 90 degrees points up with y down, so the first corner is the top tip.
  const float start = -3.14159265f / 2 + rotationDegrees * 3.14159265f / 180;
  for (int i = 0; i < points * 2; ++i) {
    const float a = start + i * 3.14159265f / points;
    const float r = i % 2 == 0 ? outer : outer * inner;
    p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

}  // namespace app::art
