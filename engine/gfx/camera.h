#pragma once
// Orthographic camera: orthographicSize is half the visible height in world units; y is up in the
// world and down on the screen.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera final : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Rgb(18, 22, 40);

  // The first active camera of the running world, or none.
  static Camera* Main();

  float PixelsPerUnit() const;
  Vec3 ScreenToWorldPoint(Vec2 pixels) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float VisibleWidth() const;
  float VisibleHeight() const { return orthographicSize * 2; }
};

}  // namespace engine
