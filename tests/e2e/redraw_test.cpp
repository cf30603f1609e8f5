// Drawing only what changed shows the same picture as drawing every frame whole: the real game
// screen through its moving states, drawn each frame as the window draws it (the kept frame,
// redrawn where the draw list changed, then presented), and what shows held against the whole
// frame drawn afresh. Three times: headless on the software renderer (what shows is its surface),
// and in a window of an X server in memory, with SDL's default renderer (there Mesa's OpenGL) and
// with its software renderer (what shows is what the X server holds of the window).
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

#include "engine/gfx/scene_renderer.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/platform.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "packages/device_plugin/plugin_control.h"
#include "tests/e2e/game_scene_fixture.h"
#include "tests/support/xvfb.h"

// Last: on X11 it brings Xlib's macros (None, Status, ...).
#include <SDL.h>
#include <SDL_syswm.h>

namespace e2e {
namespace {

enum class Shown { Headless, Window, SoftwareWindow };

const char* NameOf(Shown shown) {
  return shown == Shown::Headless ? "Headless" : shown == Shown::Window ? "Window" : "SoftwareWindow";
}
std::string Name(const ::testing::TestParamInfo<Shown>& info) { return NameOf(info.param); }
void PrintTo(Shown shown, std::ostream* out) { *out << NameOf(shown); }

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's pixels as the X server holds them, RGBA (libX11 looked up as SDL itself has it).
engine::Image WindowPixels(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  void* x11 = SDL_LoadObject("libX11.so.6");
  const auto getImage = x11 ? reinterpret_cast<decltype(&XGetImage)>(SDL_LoadFunction(x11, "XGetImage")) : nullptr;
  int w = 0, h = 0;
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !getImage) return {};
  SDL_GetWindowSizeInPixels(window, &w, &h);
  XImage* shot = getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, w, h, ~0UL, ZPixmap);
  if (!shot) return {};
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = shot->f.get_pixel(shot, x, y);
      std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
      out[0] = (p >> 16) & 255, out[1] = (p >> 8) & 255, out[2] = p & 255, out[3] = 255;
    }
  shot->f.destroy_image(shot);
  return image;
}
#else
engine::Image WindowPixels(SDL_Window*) { return {}; }
#endif

// Mesa's driver is unloaded when the window closes, and what it still holds then reads as leaked
// to the leak checker: kept loaded to the end of the process, that stays reachable.
void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string name = info->dlpi_name;
        if (name.find("_dri.so") != std::string::npos || name.find("libGLX_mesa") != std::string::npos)
          dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

class Redraw : public GameScene, public ::testing::WithParamInterface<Shown> {
 protected:
  static constexpr int kCheckEvery = 12;  // frames; a wrong patch stays until its place changes

  void SetUp() override {
    GameScene::SetUp();
    engine::FontRasterizer::Set(&fonts);
    if (GetParam() != Shown::Headless) {
#if defined(BRIXEL_TESTS_EMULATED)
      GTEST_SKIP() << "no window: the tests of a cross build run emulated";
#endif
      if (const std::string why = xvfb.Start(); !why.empty()) GTEST_SKIP() << "no window: " << why;
    }
    if (GetParam() == Shown::SoftwareWindow) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    platform = engine::Platform::Create({.headless = GetParam() == Shown::Headless});
    ASSERT_TRUE(platform);
    if (GetParam() != Shown::Headless) KeepGlDriverLoaded();
  }
  void TearDown() override {
    GameScene::TearDown();
    platform.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    xvfb.Stop();
    engine::FontRasterizer::Set(nullptr);
  }

  // Every frame of the world from now on is drawn and, now and then, checked.
  void Watch(const char* state) {
    state_ = state;
    world->render = [this] { DrawAndCheck(); };
  }

  void DrawAndCheck() {
    engine::DrawListRenderer& renderer = platform->Renderer();
    collector_.Collect(*world, *engine::Camera::Main(), list_);
    ExpectSameAsAWalk();
    const engine::PixelRect out = renderer.Output();
    const std::vector<engine::PixelRect> changed = changes_.Compare(list_, out.x1, out.y1);
    renderer.Draw(list_, changed, changes_.UnchangedBelow());
    const bool window = GetParam() != Shown::Headless;
    if (window) renderer.Present();
    if (++frames_ % kCheckEvery != 0) return;
    ++checks_;
    const engine::Image shown = window ? WindowPixels(platform->Window()) : renderer.ReadPixels();
    renderer.Draw(list_);
    const engine::Image whole = renderer.ReadPixels();
    ASSERT_EQ(shown.pixels.size(), whole.pixels.size());
    ASSERT_FALSE(whole.pixels.empty());
    if (shown.pixels == whole.pixels) return;
    int off = 0, first = -1;
    for (std::size_t i = 0; i < whole.pixels.size() / 4; ++i)
      if (std::memcmp(&shown.pixels[i * 4], &whole.pixels[i * 4], 4) != 0) first = first < 0 ? static_cast<int>(i) : first, ++off;
    ADD_FAILURE() << state_ << ", frame " << frames_ << ": " << off << " pixels differ, the first at (" << first % out.x1 << ", "
                  << first / out.x1 << ")";
  }

  // The renderers kept from earlier frames gather what a walk of every node gathers now.
  void ExpectSameAsAWalk() {
    engine::CollectScene(*world, *engine::Camera::Main(), walked_);
    const auto& kept = list_.Items();
    const auto& walked = walked_.Items();
    const bool same = kept.size() == walked.size() && list_.Vertices().size() == walked_.Vertices().size() &&
                      std::equal(kept.begin(), kept.end(), walked.begin(), [](const auto& a, const auto& b) {
                        return a.texture == b.texture && a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
                               a.sortingOrder == b.sortingOrder && a.opaque == b.opaque;
                      }) &&
                      std::memcmp(list_.Vertices().data(), walked_.Vertices().data(),
                                  list_.Vertices().size() * sizeof(engine::Vertex)) == 0;
    if (!same) ADD_FAILURE() << state_ << ", frame " << frames_ << ": the kept renderers drew " << kept.size()
                             << " items, a walk " << walked.size();
  }

  // The window takes a new size, as a player's drag of its border gives it.
  void Resize(int width, int height) {
    SDL_SetWindowSize(platform->Window(), width, height);
    for (int i = 0; i < 100 && platform->Renderer().Output() != engine::PixelRect{0, 0, width, height}; ++i) {
      SDL_Delay(5);
      platform->PollEvents();
    }
    ASSERT_EQ(platform->Renderer().Output(), (engine::PixelRect{0, 0, width, height}));
  }

  engine::TtfFontRasterizer fonts;
  Xvfb xvfb;
  std::unique_ptr<engine::Platform> platform;
  int checks_ = 0;

 private:
  engine::SceneCollector collector_;
  engine::DrawList list_;
  engine::DrawList walked_;
  engine::FrameChangeDetector changes_;
  const char* state_ = "";
  int frames_ = 0;
};

INSTANTIATE_TEST_SUITE_P(, Redraw, ::testing::Values(Shown::Headless, Shown::Window, Shown::SoftwareWindow), Name);

TEST_P(Redraw, TheFirstLaunchsTutorialPulseAndPointerAndADragBack) {
  Launch();
  Watch("tutorial");
  StepFor(2);
  Watch("tutorial drag");
  engine::Node* piece = Slot(1)->Block.Get();  // the tutorial's piece
  ASSERT_TRUE(piece);
  Drag(1, {0, 0, 0}, 8, false);  // held off its place
  EXPECT_EQ(piece->Parent(), world->FindNode("Gameplay/Content/BoardFrame/BlockMoveParent"));
  Release();  // it glides back
  StepFor(0.8);
  EXPECT_GE(checks_, 10);
}

TEST_P(Redraw, AGameWithADragThatClearsARowAndThePausePanelOpeningAndClosing) {
  Cells cells;
  for (int i = 0; i < 8; ++i)
    if (i != 6) cells.push_back({{i, 2}, 13});
  LaunchSavedGame(cells, {0, 0, -1});
  RunUntilOpen();
  Watch("game drag");
  Drag(0, FingerOver(0, 6, 2), 10);
  Watch("row cleared");
  EXPECT_TRUE(Cell(0, 2)->CrashY);
  StepFor(1);
  Watch("pause opening");
  Tap(world->FindNode("Gameplay/Content/TopPanel/PauseButton")->WorldPosition());
  StepFor(0.6);
  engine::Node* pause = world->FindNode("Gameplay/Pause");
  EXPECT_TRUE(pause->ActiveSelf());
  Watch("pause closing");
  Tap(world->FindNode("Gameplay/Pause/Frame/Card/Resume")->WorldPosition());
  StepFor(0.6);
  EXPECT_FALSE(pause->ActiveSelf());
  EXPECT_GE(checks_, 10);
}

// A first start in a consent region: the consent panel stands still over the tutorial's pulse.
TEST_P(Redraw, TheConsentPanelStillOverThePulsingTutorial) {
  storedCountry.clear();
  device_plugin::PluginControl::Reset();
  device_plugin::PluginControl::SetSynchronous(true);
  device_plugin::PluginControl::SetCountry("de");
  Launch();
  Watch("consent panel");
  StepFor(2.5);
  device_plugin::PluginControl::Reset();
  EXPECT_TRUE(world->FindNode("Gameplay/Consent")->ActiveInHierarchy());
  EXPECT_GE(checks_, 10);
}

TEST_P(Redraw, AWindowMadeSmallerAndLargerWhileTheTutorialPulses) {
  Launch();
  Watch("tutorial");
  StepFor(0.5);
  Watch("smaller");
  Resize(500, 900);
  StepFor(0.5);
  Watch("larger");
  Resize(530, 990);
  StepFor(0.5);
  EXPECT_GE(checks_, 6);
}

}  // namespace
}  // namespace e2e
