/*
 * Covers two parts of the frame loop. The change detector compares each collected draw list with
 * the previous one, so that a frame which would look the same can be recognised; the pacer turns
 * clock readings into a number of fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/gfx/scene_renderer.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/frame_pacer.h"
#include "tests/engine/platform_scene.h"

using namespace engine;

namespace {

class FrameChanges : public ::testing::Test {
 protected:
  // Collects the scene afresh and compares. A call also makes this list the new baseline, which is
  // why a second call with nothing altered returns false.
  bool Changed() {
    CollectScene(scene.world, *scene.camera, list);
    return detector.Changed(list);
  }
  platformtest::Scene scene;
  DrawList list;
  FrameChangeDetector detector;
};

TEST_F(FrameChanges, OnlyWhatReachesTheScreenCountsAsAChange) {
  TexturePtr tex = MakeTexture(platformtest::Solid(2, 2, 9, 9, 9));
  SpriteRenderer* a = scene.Square({0, 0, 0}, Color::White(), tex);
  SpriteRenderer* b = scene.Square({1, 1, 0}, Color::Rgb(10, 20, 30));
  EXPECT_TRUE(Changed());   // the first frame
  EXPECT_FALSE(Changed());  // nothing moved
  scene.world.Step();
  EXPECT_FALSE(Changed());  // a step alone changes nothing

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The cases run in order on one scene and build on each other: "hidden" takes b away and
  // "reordered" brings it back. The texture case works meanwhile because a, still visible, uses
  // tex.
  const Case cases[] = {
      {"moved", [&] { a->node()->localPosition.x += 0.01f; }},
      {"recoloured", [&] { b->color.a = 0.5f; }},
      {"hidden", [&] { b->SetVisible(false); }},
      {"new texture version", [&] { ++tex->version; }},
      {"reordered", [&] { b->SetVisible(true), b->sortingOrder = -1; }},
      {"background", [&] { scene.camera->backgroundColor = Color::White(); }},
      {"camera moved", [&] { scene.camera->node()->localPosition.y = 0.5f; }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(Changed()) << c.name;
    EXPECT_FALSE(Changed()) << c.name << ", drawn again";
  }
  // Forgets the baseline, so an unchanged scene counts as changed once more.
  detector.Invalidate();
  EXPECT_TRUE(Changed());
}

TEST(FramePacer, RunsTheStepsDueAndNeverSpirals) {
  const double step = 1.0 / 60;
  FramePacer pacer(step, 4);
  pacer.Reset(10.0);
  struct Tick {
    double now;
    int steps;
  };
  // Beats fall on whole multiples of the step. At 3.5 steps, beats 2 and 3 are due, so 2; at 4.2
  // only beat 4 is new, so 1. At 12.0 about 115 are due, but the limit of 4 applies and the beat
  // restarts from there.
  const Tick ticks[] = {
      {10.0, 1},              // due at once
      {10.0 + 0.5 * step, 0},  // early
      {10.0 + 1.0 * step, 1},
      {10.0 + 3.5 * step, 2},  // a little behind: catches up
      {10.0 + 4.2 * step, 1},
      {12.0, 4},               // two seconds stalled: a few steps, the rest forgotten
      {12.0 + 0.5 * step, 0},
      {12.0 + 1.0 * step, 1},  // back on the beat
  };
  for (const Tick& t : ticks) EXPECT_EQ(pacer.StepsDue(t.now), t.steps) << "at " << t.now;
  // Beat 1 after 12.0 has been taken, so the next is beat 2, and 2 - 1.5 = 0.5 of a step remains.
  EXPECT_NEAR(pacer.SecondsUntilNext(12.0 + 1.5 * step), 0.5 * step, 1e-9);
  // An overdue beat gives 0, never a negative wait.
  EXPECT_EQ(pacer.SecondsUntilNext(13.0), 0);
}

}  // namespace
