/*
 * Drives the star's flight with tweens started in OnStart, while OnFrame adds the spin; the end of
 * the path calls DestroyObject.
 */
#include "game/flow/star_movement.h"

#include "engine/core/world.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/tween.h"

namespace game {

void StarMovement::OnStart() {
  const engine::Vec3 p = node()->WorldPosition();
  deltaY = p.y - endPos.y;
  // From y = 2.93 to -3.07, d is 2, so the middle points lie at 0.93 and -1.07.
  const float d = deltaY / 3;
  trajectory = {p, engine::Vec3{p.x * 2 / 3, p.y - d, 0}, engine::Vec3{p.x * 2 / 3, p.y - 2 * d, 0}, endPos};
  engine::Tweens::Fade(node(), 1, 0.2f);
  engine::Tweens::Scale(node(), {1, 1, 0}, 0.2f);
  engine::Ref<StarMovement> self(this);
  engine::Tweens::Path(node(), trajectory, 0.6f).SetDelay(0.1f).OnComplete([self] {
    if (self) self->DestroyObject();
  });
}

void StarMovement::OnFrame() {
  zRot += world().time.deltaTime;
  node()->localRotation = zRot * 500;
}

void StarMovement::DestroyObject() {
  node()->localScale = {0, 0, 0};
  if (engine::Node* trail = node()->Child(1))
    if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) {
      particles->emissionRate = 0;
      particles->Stop();
    }
  // The delay leaves time for particles already emitted to fade.
  world().Destroy(node(), 0.6);
}

}  // namespace game
