#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gfx/particle_system.h"

using namespace engine;

namespace {

void StepFrames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step();
}

ParticleSystem* Burst(World& w, int count) {
  return w.CreateNode("effect")->AddComponent<ParticleSystem>([count](ParticleSystem& p) {
    p.burstCount = count;
    p.startLifetime = 0.1f;
  });
}

// A spent system leaves the frame steps; what makes it busy again brings it back.
TEST(ParticleSystem, ASpentSystemMovesItsParticlesAgainWhenPlayedOrEmitting) {
  World w;
  ParticleSystem* p = Burst(w, 5);
  EXPECT_EQ(p->ParticleCount(), 5u);
  StepFrames(w, 10);
  EXPECT_EQ(p->ParticleCount(), 0u);
  StepFrames(w, 3);
  p->Play();
  EXPECT_EQ(p->ParticleCount(), 5u);
  StepFrames(w, 10);
  EXPECT_EQ(p->ParticleCount(), 0u);
  p->Emit(2);
  StepFrames(w, 10);
  EXPECT_EQ(p->ParticleCount(), 0u);
}

TEST(ParticleSystem, ASteadyRateStoppedAndPlayedAgainEmitsAgain) {
  World w;
  ParticleSystem* p = Burst(w, 0);
  p->emissionRate = 60;
  StepFrames(w, 3);
  EXPECT_GT(p->ParticleCount(), 0u);
  p->Stop();
  StepFrames(w, 10);
  EXPECT_EQ(p->ParticleCount(), 0u);
  p->Play();
  StepFrames(w, 3);
  EXPECT_GT(p->ParticleCount(), 0u);
}

}  // namespace
