// Drawing only what changed shows the same picture as drawing every frame whole: the real game
// screen through its moving states, drawn each frame as the window draws it (the kept frame,
// redrawn where the draw list changed), and held against the whole frame drawn afresh.
#include <cstring>

#include "engine/gfx/scene_renderer.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/platform.h"
#include "engine/platform/software_rasterizer.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "tests/e2e/game_scene_fixture.h"

namespace e2e {
namespace {

class Redraw : public GameScene {
 protected:
  static constexpr int kCheckEvery = 12;  // frames; a wrong patch stays until its place changes

  void SetUp() override {
    GameScene::SetUp();
    engine::FontRasterizer::Set(&fonts);
    platform = engine::Platform::Create({.headless = true});
    ASSERT_TRUE(platform);
  }
  void TearDown() override {
    GameScene::TearDown();
    platform.reset();
    engine::FontRasterizer::Set(nullptr);
  }

  // Every frame of the world from now on is drawn and, now and then, checked.
  void Watch(const char* state) {
    state_ = state;
    world->render = [this] { DrawAndCheck(); };
  }

  void DrawAndCheck() {
    engine::CollectScene(*world, *engine::Camera::Main(), list_);
    const engine::PixelRect out = platform->Renderer().Output();
    const std::vector<engine::PixelRect> changed = changes_.Compare(list_, out.x1, out.y1);
    platform->Renderer().Draw(list_, changed);
    if (++frames_ % kCheckEvery != 0) return;
    ++checks_;
    const engine::Image kept = platform->Renderer().ReadPixels();
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(out.x1) * out.y1);
    engine::SoftwareRasterizer().Draw(list_, whole.data(), out.x1, out.y1, out.x1);
    ASSERT_EQ(kept.pixels.size(), whole.size() * 4);
    if (std::memcmp(kept.pixels.data(), whole.data(), kept.pixels.size()) == 0) return;
    int off = 0, first = -1;
    for (std::size_t i = 0; i < whole.size(); ++i)
      if (std::memcmp(&kept.pixels[i * 4], &whole[i], 4) != 0) first = first < 0 ? static_cast<int>(i) : first, ++off;
    ADD_FAILURE() << state_ << ", frame " << frames_ << ": " << off << " pixels differ, the first at (" << first % out.x1 << ", "
                  << first / out.x1 << ")";
  }

  engine::TtfFontRasterizer fonts;
  std::unique_ptr<engine::Platform> platform;
  int checks_ = 0;

 private:
  engine::DrawList list_;
  engine::FrameChangeDetector changes_;
  const char* state_ = "";
  int frames_ = 0;
};

TEST_F(Redraw, TheFirstLaunchsTutorialPulseAndPointerAndADragBack) {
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

TEST_F(Redraw, AGameWithADragThatClearsARowAndThePausePanelOpeningAndClosing) {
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

}  // namespace
}  // namespace e2e
