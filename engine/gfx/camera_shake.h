#pragma once
// Shakes its node (the camera) around its resting place, fading out over the duration.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CameraShake : public Component {
 public:
  // strength in world units; frequency in shakes per second.
  void Shake(float duration, float strength, float frequency = 30);
  bool IsShaking() const { return remaining_ > 0; }

 protected:
  void OnFrame() override;
  void OnDisable() override;

 private:
  Vec3 rest_;
  float duration_ = 0, remaining_ = 0, strength_ = 0, frequency_ = 30, phase_ = 0;
};

}  // namespace engine
