#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "engine/platform/platform.h"
#include "engine/platform/runner.h"
#include "tests/engine/platform_scene.h"
#include "tests/support/temp_dir.h"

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
    const char* env[][2] = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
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

// In the background the loop neither steps nor draws: it sleeps on the event queue until the app
// is back (here pushed from another thread, as the system would).
TEST(HeadlessRunner, NothingIsSteppedOrDrawnInTheBackground) {
  auto platform = Platform::Create({.headless = true});
  ASSERT_TRUE(platform);
  platformtest::Scene scene;
  scene.Square({0, 0, 0}, Color::White())->node()->AddComponent<Drifter>();
  TempDir shots;
  RunOptions options;
  options.frames = 6;
  options.screenshotEvery = 1;
  options.screenshotDir = shots.Path();
  Runner runner(scene.world, *platform, options);
  std::uint64_t frameAtBackground = 0, drawnAtBackground = 0, frameAtForeground = 0, drawnAtForeground = 0;
  std::thread system;
  platform->onBackground = [&] {
    frameAtBackground = scene.world.time.frame;
    drawnAtBackground = runner.FramesDrawn();
    system = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SDL_Event e{};
      e.type = SDL_APP_DIDENTERFOREGROUND;
      SDL_PushEvent(&e);
    });
  };
  platform->onForeground = [&] {
    frameAtForeground = scene.world.time.frame;
    drawnAtForeground = runner.FramesDrawn();
  };
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  EXPECT_EQ(runner.Run(), 6u);
  system.join();
  EXPECT_EQ(frameAtForeground, frameAtBackground);
  EXPECT_EQ(drawnAtForeground, drawnAtBackground);
  // The frame whose input brought the background is not drawn either.
  EXPECT_EQ(runner.FramesDrawn(), 5u);
}

}  // namespace
