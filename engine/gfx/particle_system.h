#pragma once
// A particle system: bursts and a steady emission rate, particles with lifetime, speed, size,
// gravity and a fade-out, tinted by start colour times the material's tint. Stopping emission
// lets the living particles finish.
#include <random>
#include <vector>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/sprite.h"

namespace engine {

struct Material {
  Color tint = Color::White();
};

class ParticleSystem final : public Renderer2D {
 public:
  SpritePtr sprite;  // none: a soft round dot
  Material material;
  Color startColor = Color::White();
  float startLifetime = 0.6f;
  float startSpeedMin = 1, startSpeedMax = 3;  // units per second
  float startSizeMin = 0.15f, startSizeMax = 0.3f;
  float gravity = 0;                 // units per second squared, downwards
  // Particles per second while playing. A spent system leaves the frame steps: a rate raised then
  // takes effect at its next Play or Emit.
  float emissionRate = 0;
  int burstCount = 0;                // emitted at once when playing starts
  float shapeRadius = 0;             // particles start within this radius
  float sizeOverLifetimeEnd = 0.2f;  // size factor at the end of a particle's life
  bool playOnEnable = true;
  bool worldSpace = true;  // particles stay where they were emitted when the node moves

  void Play();
  void Stop();  // stops emitting
  void Clear();
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  std::size_t ParticleCount() const { return particles_.size(); }

  void Collect(DrawList& list, const Camera& camera) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, rotation, spin;
  };
  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  float emitCarry_ = 0;
  bool emitting_ = false;

  bool Spent() const { return (!emitting_ || emissionRate <= 0) && particles_.empty(); }
};

}  // namespace engine
