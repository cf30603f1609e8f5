#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/gallery_scene.h"
#include "app/sound/sound_bank.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"

using namespace engine;

namespace {

class GalleryScene : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Set(&audio);
    Input::Reset();
    // The world calls this to fetch input, so taps reach the scene only while it is stepped. It
    // captures the fixture, which owns both the world and the dispatcher.
    w.pollInput = [this] { dispatcher.Dispatch(w); };
  }
  void TearDown() override {
    AudioDevice::Set(nullptr);
    Input::Reset();
    // The safe area test changes the screen size; later tests would otherwise inherit its last
    // screen.
    Screen::Set(540, 960);
  }
  void Load() {
    app::RegisterGalleryScene(w);
    w.LoadScene("Gallery");
    w.Step();
  }
  void Tap(Vec3 where) {
    // Needs a main camera, so Load() comes first. Press and release each get their own input frame
    // and step, at the same pixel, so the scene sees a tap and not a drag.
    const Vec2 px = Camera::Main()->WorldToScreenPoint(where);
    Input::BeginFrame();
    Input::Press(px);
    w.Step();
    Input::BeginFrame();
    Input::Release(px);
    w.Step();
  }

  // Declared before the world and so destroyed after it.
  RecordingAudioDevice audio;
  World w;
  PointerDispatcher dispatcher;
};

// The world rectangle a renderer covers.
void WorldBox(const Renderer2D& r, Vec2& lo, Vec2& hi) {
  Vec2 min, max;
  r.LocalBounds(min, max);
  const Affine2 m = r.node()->WorldMatrix();
  // All four corners are transformed, since under rotation any of them can be the outermost: a 2
  // by 2 square turned by 45 degrees has a box about 2.83 wide. The start values lie so far out
  // that the first corner replaces them.
  lo = {1e9f, 1e9f}, hi = {-1e9f, -1e9f};
  for (const Vec2 c : {Vec2{min.x, min.y}, Vec2{max.x, min.y}, Vec2{min.x, max.y}, Vec2{max.x, max.y}}) {
    const Vec2 p = m.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

TEST_F(GalleryScene, EverythingStaysInsideTheSafeAreaOnAnyScreen) {
  const struct {
    int w, h;
    SafeArea safe;
  } screens[] = {{540, 960, {0, 0, 540, 960}},
                 {1080, 2340, {0, 110, 1080, 2160}},  // a notch above, a bar below
                 {1024, 768, {0, 0, 1024, 768}},      // landscape
                 {720, 1280, {40, 0, 640, 1280}}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    Screen::Set(s.w, s.h);
    Screen::safeArea = s.safe;
    World world;
    app::RegisterGalleryScene(world);
    world.LoadScene("Gallery");
    world.Step();
    const Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);
    const Vec3 topLeft = cam->ScreenToWorldPoint({s.safe.x, s.safe.y});
    const Vec3 bottomRight = cam->ScreenToWorldPoint({s.safe.x + s.safe.width, s.safe.y + s.safe.height});
    const float eps = 0.02f;
    for (const SpriteRenderer* r : world.FindObjects<SpriteRenderer>()) {
      Vec2 lo, hi;
      WorldBox(*r, lo, hi);
      EXPECT_TRUE(lo.x >= topLeft.x - eps && hi.x <= bottomRight.x + eps && lo.y >= bottomRight.y - eps &&
                  hi.y <= topLeft.y + eps)
          << r->node()->name << " leaves the safe area on " << s.w << "x" << s.h;
    }
    // The backdrop covers the whole screen, notch and bars included.
    const ScreenImage* bg = world.FindObject<ScreenImage>();
    ASSERT_TRUE(bg);
    Vec2 lo, hi;
    WorldBox(*bg, lo, hi);
    const Vec3 screenTopLeft = cam->ScreenToWorldPoint({0, 0}),
               screenBottomRight = cam->ScreenToWorldPoint({float(s.w), float(s.h)});
    EXPECT_LE(lo.x, screenTopLeft.x + eps);
    EXPECT_GE(hi.x, screenBottomRight.x - eps);
    EXPECT_LE(lo.y, screenBottomRight.y + eps);
    EXPECT_GE(hi.y, screenTopLeft.y - eps);
  }
}

TEST_F(GalleryScene, ShowsTheBoardWithBlocksOnIt) {
  Load();
  const Node* board = w.FindNode("Gallery/Board");
  ASSERT_TRUE(board);
  int cells = 0, blocks = 0;
  for (const auto& child : board->Children()) {
    const auto* r = child->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite) << child->name;
    // A comparison adds 1 when true, so these lines count. rfind with position 0 is a starts-with
    // test.
    cells += r->sprite->name == "cell";
    blocks += r->sprite->name.rfind("kc_", 0) == 0;
  }
  // One cell sprite for each place of the 8 by 8 board.
  EXPECT_EQ(cells, 64);
  EXPECT_GT(blocks, 10);
}

TEST_F(GalleryScene, TapsPlayTheSoundsInTurnAndTheMusicLoops) {
  Load();
  w.Step();
  const auto& history = audio.History();
  EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const auto& p) { return p.clip == "Music" && p.loop; }));
  const Node* button = w.FindNode("Gallery/Sound Button");
  ASSERT_TRUE(button);
  audio.ClearHistory();
  Tap(button->WorldPosition());
  Tap(button->WorldPosition());
  const Node* block = w.FindNode("Gallery/Board/Block");
  ASSERT_TRUE(block);
  Tap(block->WorldPosition());
  std::vector<std::string> played;
  for (const auto& p : audio.History())
    if (!p.loop) played.push_back(p.clip);
  const auto& names = app::GetSounds().EffectNames();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played, (std::vector<std::string>{names[0], names[1], names[2]}));
}

}  // namespace
