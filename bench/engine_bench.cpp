// Engine figures: a frame step of a busy scene, a routine resume.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/gfx/sprite_renderer.h"

using namespace engine;

namespace {

class Spinner : public Component {
 protected:
  // Overriding this without calling the base keeps noFrameStep_ false, so the world goes on
  // calling it every frame.
  void OnFrame() override { node()->localRotation += 1; }
};

class Ticker : public Component {
 public:
  Routine Tick() {
    // Comes due every frame, whereas Pulse waits 0.05 between changes, so the two cover both kinds
    // of wait.
    for (;;) co_await NextFrame();
  }
  Routine Pulse() {
    for (;;) {
      node()->localScale = node()->localScale * 1.0001f;
      co_await Wait(0.05);
    }
  }
};

// 500 sprites (a tenth of them spinning) and 50 running routines.
void BuildBusyScene(World& w) {
  Node* root = w.CreateNode("Board");
  for (int i = 0; i < 500; ++i) {
    Node* n = w.CreateNode("s", root);
    // Lays the sprites out 25 to a row over 20 rows: i = 499 lands at (24, 19).
    n->localPosition = {static_cast<float>(i % 25), static_cast<float>(i / 25), 0};
    n->AddComponent<SpriteRenderer>();
    if (i % 10 == 0) n->AddComponent<Spinner>();
  }
  for (int i = 0; i < 50; ++i) {
    auto* t = w.CreateNode("t", root)->AddComponent<Ticker>();
    // Odd i runs Tick and even i runs Pulse, 25 of each.
    t->StartRoutine(i % 2 ? t->Tick() : t->Pulse());
  }
}

void BM_FrameStep500Sprites50Routines(benchmark::State& state) {
  World w;
  BuildBusyScene(w);
  // An untimed first step lets components start, so the loop measures only later frames.
  w.Step();
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_FrameStep500Sprites50Routines);

void BM_RoutineResume(benchmark::State& state) {
  World w;
  auto* t = w.CreateNode("t")->AddComponent<Ticker>();
  t->StartRoutine(t->Tick());
  w.Step();
  // Step is bypassed, so the frame counter is moved on by hand to let the NextFrame wait come due
  // again.
  for (auto _ : state) w.routines.ResumeDue(), ++w.time.frame;
}
BENCHMARK(BM_RoutineResume);

}  // namespace
