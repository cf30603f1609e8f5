#include "engine/gfx/camera.h"

#include "engine/core/world.h"
#include "engine/gfx/screen.h"

namespace engine {

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  // The look-up walks every component: its answer holds until the world's structure changes.
  static struct {
    const World* world = nullptr;
    std::uint64_t made = 0, version = 0;
    Camera* camera = nullptr;
  } found;
  const World& world = World::Current();
  if (found.world != &world || found.made != World::Made() || found.version != world.StructureVersion())
    found = {&world, World::Made(), world.StructureVersion(), world.FindObject<Camera>()};
  return found.camera;
}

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
