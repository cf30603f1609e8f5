/*
 * Converts between screen pixels and world units around the camera's position, using one scale for
 * both axes.
 */
#include "engine/gfx/camera.h"

#include "engine/core/world.h"
#include "engine/gfx/screen.h"

namespace engine {

Camera* Camera::Main() { return World::HasCurrent() ? World::Current().FindObject<Camera>() : nullptr; }

// Height 720 with orthographicSize 5 gives 72.
float Camera::PixelsPerUnit() const { return Screen::height / (2 * orthographicSize); }

float Camera::VisibleWidth() const { return Screen::width / PixelsPerUnit(); }

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
  const Vec3 c = node()->WorldPosition();
  const float ppu = PixelsPerUnit();
  // Pixel y is subtracted from the centre because it grows downwards; the result lies at z 0
  // whatever the camera's depth.
  return {c.x + (px.x - Screen::width * 0.5f) / ppu, c.y + (Screen::height * 0.5f - px.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  const Vec3 c = node()->WorldPosition();
  const float ppu = PixelsPerUnit();
  return {(w.x - c.x) * ppu + Screen::width * 0.5f, Screen::height * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace engine
