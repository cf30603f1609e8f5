#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/png_codec.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/platform/runner.h"
#include "engine/store/files.h"
#include "tests/engine/platform_scene.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using platformtest::Scene;
using platformtest::Solid;

namespace {

std::array<int, 4> PixelAt(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// A failed read or decode is reported but does not stop the test, so the image may come back
// empty; callers assert the size before they look at pixels.
Image ReadPng(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  Image img;
  EXPECT_TRUE(Files::ReadAllBytes(path, bytes)) << path;
  EXPECT_TRUE(DecodePng(bytes, img, 4096, 4096)) << path;
  return img;
}

class HeadlessRender : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = Platform::Create({.headless = true});
    ASSERT_TRUE(platform);
  }
  std::unique_ptr<Platform> platform;
  Scene scene;
  TempDir dir;
};

TEST_F(HeadlessRender, TheLastFrameIsAPngOfTheWindowSizeShowingTheScene) {
  scene.Square({0, 0, 0}, Color::Rgb(255, 0, 0));                                                   // plain
  scene.Square({-2, 2, 0}, Color::White(), MakeTexture(Solid(8, 8, 0, 255, 0)));                    // textured
  scene.Square({2, -2, 0}, Color::Rgb(255, 255, 255, 128), MakeTexture(Solid(4, 4, 255, 255, 0)));  // half alpha
  RunOptions options;
  options.frames = 5;
  options.screenshotFile = dir.Join("last.png");
  Runner runner(scene.world, *platform, options);
  EXPECT_EQ(runner.Run(), 5u);
  EXPECT_EQ(runner.FramesDrawn(), 1u);  // headless draws only what is screenshot

  const Image shot = ReadPng(dir.Join("last.png"));
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_EQ(PixelAt(shot, 270, 480), (std::array<int, 4>{255, 0, 0, 255}));  // the quad's centre
  EXPECT_EQ(PixelAt(shot, 70, 280), (std::array<int, 4>{0, 255, 0, 255}));   // (-2, 2) in pixels
  const auto blended = PixelAt(shot, 470, 680);                              // yellow at half over blue
  EXPECT_NEAR(blended[0], 128, 2);
  EXPECT_NEAR(blended[1], 128, 2);
  EXPECT_NEAR(blended[2], 127, 2);
  EXPECT_EQ(PixelAt(shot, 5, 5), (std::array<int, 4>{0, 0, 255, 255}));  // the camera's background
}

TEST_F(HeadlessRender, ScreenshotsEveryNFramesAreNamedByFrame) {
  scene.Square({0, 0, 0}, Color::White());
  RunOptions options;
  options.frames = 7;
  options.screenshotEvery = 3;
  options.screenshotDir = dir.Join("shots");
  Runner runner(scene.world, *platform, options);
  runner.Run();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Join("shots"))) names.push_back(e.path().filename());
  // Directory iteration has no set order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000003.png", "frame_000006.png"}));
}

TEST_F(HeadlessRender, TheWindowSizeIsTheScreenSize) {
  // The first platform is gone before the second is made, so two never exist at once.
  platform.reset();
  platform = Platform::Create({.headless = true, .width = 300, .height = 400});
  ASSERT_TRUE(platform);
  // The scene had set 540 x 960, so these values must come from creating the platform.
  EXPECT_EQ(Screen::width, 300);
  EXPECT_EQ(Screen::height, 400);
  EXPECT_EQ(platform->Renderer().ReadPixels().width, 300);
}

}  // namespace
