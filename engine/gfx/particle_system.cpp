#include "engine/gfx/particle_system.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"

namespace engine {
namespace {

// Built once on first use and shared by the systems without a sprite. Alpha falls off as the
// square of the closeness to the centre: where a is 0.5 it is 255 * 0.25, stored as 63.
SpritePtr SoftDot() {
  static const SpritePtr dot = [] {
    constexpr int n = 32;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = Clamp01(1 - d);
        std::uint8_t* p = img.At(x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(255 * a * a);
      }
    return MakeSprite("particle", std::move(img), n);
  }();
  return dot;
}

float Uniform(std::minstd_rand& rng, float lo, float hi) {
  return lo + (hi - lo) * (static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min()));
}

}  // namespace

void ParticleSystem::OnCreate() { rng_.seed(static_cast<unsigned>(world().random.Range(1, 1 << 30))); }

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Play() {
  emitting_ = true;
  emitCarry_ = 0;
  Emit(burstCount);
  if (!Spent()) SetFrameStepIdle(false);
}

void ParticleSystem::Stop() { emitting_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Vec2 origin = worldSpace ? node()->WorldPosition().xy() : Vec2{};
  for (int i = 0; i < count; ++i) {
    const float angle = Uniform(rng_, 0, 6.2831853f);
    const float speed = Uniform(rng_, startSpeedMin, startSpeedMax);
    const float r = shapeRadius * std::sqrt(Uniform(rng_, 0, 1));
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    particles_.push_back({origin + dir * r, dir * speed, 0, startLifetime * Uniform(rng_, 0.7f, 1.f),
                          Uniform(rng_, startSizeMin, startSizeMax), Uniform(rng_, 0, 360), Uniform(rng_, -180, 180)});
  }
  if (count > 0) SetFrameStepIdle(false);
}

void ParticleSystem::OnFrame() {
  // Most effects wait, spent, to be played again: they leave the frame steps until then.
  if (Spent()) return SetFrameStepIdle(true);
  const float dt = world().time.deltaTime;
  if (emitting_ && emissionRate > 0) {
    emitCarry_ += emissionRate * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (Spent()) SetFrameStepIdle(true);
}

void ParticleSystem::Collect(DrawList& list, const Camera& camera) {
  if (particles_.empty()) return;
  const SpritePtr s = sprite ? sprite : SoftDot();
  const Color base = color * startColor * material.tint;
  const Vec2 offset = worldSpace ? Vec2{} : node()->WorldPosition().xy();
  Node* n = node();
  const Vec2 scale = n->WorldScale();
  // Particles are drawn in world space: place a helper frame per particle through the camera.
  for (const auto& p : particles_) {
    const float life = p.age / p.lifetime;
    const float size = p.size * Lerp(1.f, sizeOverLifetimeEnd, life) * (worldSpace ? 1.f : scale.x);
    // Fades with the square of age: at half its life a particle keeps 75 percent of its alpha.
    const Color c = base.WithAlpha(base.a * (1 - life * life));
    const float rad = p.rotation * 3.14159265f / 180.f;
    const Vec2 ax{std::cos(rad) * size * 0.5f, std::sin(rad) * size * 0.5f};
    // ax turned by a quarter turn, which keeps the quad square at any rotation.
    const Vec2 ay{-ax.y, ax.x};
    const Vec2 centre = p.position + offset;
    const Vec2 worldCorners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = camera.WorldToScreenPoint(worldCorners[i]);
    const float tw = static_cast<float>(s->texture->image.width), th = static_cast<float>(s->texture->image.height);
    const float u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.w) / tw, v0 = s->rect.y / th, v1 = (s->rect.y + s->rect.h) / th;
    // The rect is measured y down, so the bottom corners, which come first, take the larger v.
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    list.AddQuad(s->texture.get(), corners, uvs, c, sortingOrder);
  }
}

}  // namespace engine
