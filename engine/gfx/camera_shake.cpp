/*
 * Offsets the node's local position each frame of a shake by two fading sine waves, and puts the
 * saved rest position back when the time runs out or the component is disabled.
 */
#include "engine/gfx/camera_shake.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

void CameraShake::Shake(float duration, float strength, float frequency) {
  // Saved only when idle: a restart in mid-shake would otherwise take the displaced position as
  // the new rest.
  if (remaining_ <= 0) rest_ = node()->localPosition;
  duration_ = remaining_ = duration;
  strength_ = strength;
  frequency_ = frequency;
  phase_ = world().random.Range(0.f, 100.f);
}

void CameraShake::OnFrame() {
  if (remaining_ <= 0) return;
  remaining_ -= world().time.deltaTime;
  if (remaining_ <= 0) {
    node()->localPosition = rest_;
    return;
  }
  const float fade = remaining_ / duration_;
  const float t = (duration_ - remaining_) * frequency_ + phase_;
  // Two incommensurate sines read as random shaking but stay smooth.
  const Vec3 offset{std::sin(t * 6.2831853f) * strength_ * fade, std::sin(t * 4.7123890f + 1.3f) * strength_ * fade, 0};
  node()->localPosition = rest_ + offset;
}

void CameraShake::OnDisable() {
  if (remaining_ > 0) node()->localPosition = rest_;
  remaining_ = 0;
}

}  // namespace engine
