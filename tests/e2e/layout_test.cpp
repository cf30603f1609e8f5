/*
 * Launches the game at five screen sizes and checks the world-space corners of each visible
 * sprite's bounds against the camera's view.
 */
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

struct ScreenCase {
  int width, height;
};

class Layout : public GameScene, public ::testing::WithParamInterface<ScreenCase> {};

// Every visible sprite of the board and the tray lies inside the visible area.
TEST_P(Layout, NothingOfTheBoardOrTrayLeavesTheScreen) {
  const auto [w, h] = GetParam();
  // Replaces the 540x960 from SetUp, and must come before Launch builds the scene.
  engine::Screen::Set(w, h);
  engine::Preferences::Open(data.Join("prefs.db"));
  engine::Preferences::SetInt("StartRunGame", 1);
  engine::Preferences::Close();
  Launch();
  RunUntilOpen();
  const engine::Camera* cam = engine::Camera::Main();
  // Multiplying the float first avoids integer division: 540x960 gives halfW = 0.5625 * halfH.
  const float halfH = cam->orthographicSize, halfW = halfH * w / h;
  int checked = 0;
  for (auto* r : world->FindObjects<engine::SpriteRenderer>()) {
    engine::Vec2 lo, hi;
    if (!r->Visible() || !r->LocalBounds(lo, hi)) continue;
    const engine::Affine2 m = r->node()->WorldMatrix();
    // All four corners, since under a rotation lo and hi alone would not bound the sprite.
    for (engine::Vec2 corner : {lo, hi, engine::Vec2{lo.x, hi.y}, engine::Vec2{hi.x, lo.y}}) {
      const engine::Vec2 p = m.Apply(corner);
      // Comparing absolute values takes the camera to be centred on the world origin.
      EXPECT_LE(std::abs(p.x), halfW + 1e-3f) << r->node()->name << " at " << w << "x" << h;
      EXPECT_LE(std::abs(p.y), halfH + 1e-3f) << r->node()->name << " at " << w << "x" << h;
    }
    ++checked;
  }
  // Keeps the test from passing with few or no sprites checked: the 8x8 board and three tray slots
  // make 67.
  EXPECT_GT(checked, 64 + 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 2340}, ScreenCase{1080, 2520},
                                           ScreenCase{768, 1024}, ScreenCase{1536, 2048}));

}  // namespace
