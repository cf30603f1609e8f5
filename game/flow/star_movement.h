#pragma once
// A star that flies from a cleared star block to a fixed end point along a Bezier path, spinning,
// then fades its trail and is destroyed.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class StarMovement : public engine::Component {
 public:
  engine::Vec3 endPos{-2.34f, -3.07f, 0};
  float deltaY = 0;
  float zRot = 0;
  std::array<engine::Vec3, 4> trajectory{};

  void DestroyObject();

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
