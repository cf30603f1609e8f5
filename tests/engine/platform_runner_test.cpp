#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/platform.h"
#include "engine/platform/runner.h"
#include "tests/engine/platform_scene.h"

using namespace engine;

namespace {

class Drifter : public Component {
 public:
  bool moving = true;

 protected:
  void OnFrame() override {
    if (moving) node()->localPosition.x += 0.01f;
  }
};

// The windowed loop on SDL's offscreen display: paced to the clock, drawing only changed frames.
class WindowedRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's own software renderer: no GL driver needed (nor its leaks under the sanitizers).
    const char* env[][2] = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"},
                            {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
    for (auto& [name, value] : env) setenv(name, value, 1);
    platform = Platform::Create({});
    for (auto& [name, value] : env) unsetenv(name);
    ASSERT_TRUE(platform);
    ASSERT_FALSE(platform->Headless());
    drifter = scene.Square({0, 0, 0}, Color::White())->node()->AddComponent<Drifter>();
  }
  std::uint64_t FramesDrawnIn(std::uint64_t frames) {
    RunOptions options;
    options.frames = frames;
    Runner runner(scene.world, *platform, options);
    EXPECT_EQ(runner.Run(), frames);
    return runner.FramesDrawn();
  }

  std::unique_ptr<Platform> platform;
  platformtest::Scene scene;
  Drifter* drifter;
};

TEST_F(WindowedRunner, RedrawsAMovingSceneAndDrawsAStillOneOnce) {
  // Of a catch-up (at most 4 steps) only the last step is drawn, so 12 steps draw 3 frames or more.
  const std::uint64_t moving = FramesDrawnIn(12);
  EXPECT_GE(moving, 3u);
  EXPECT_LE(moving, 12u);
  drifter->moving = false;
  EXPECT_EQ(FramesDrawnIn(12), 1u);  // the first frame of a new runner is always drawn
}

TEST_F(WindowedRunner, StepsArePacedToTheTargetRate) {
  drifter->moving = false;
  const auto start = std::chrono::steady_clock::now();
  FramesDrawnIn(30);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(seconds, 29.0 / 60);  // not run flat out, as headless would
}

}  // namespace
