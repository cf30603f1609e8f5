#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/scene_renderer.h"
#include "engine/platform/dirty_tiles.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/glx_sub_buffer_presenter.h"
#include "tests/engine/platform_scene.h"

using namespace engine;

namespace {

class FrameChanges : public ::testing::Test {
 protected:
  std::vector<PixelRect> Compare() {
    CollectScene(scene.world, *scene.camera, list);
    return detector.Compare(list, 540, 960);
  }
  bool Changed() { return !Compare().empty(); }
  // Whether the rectangles cover every pixel of `r`, and touch none of `away`.
  static bool Cover(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (std::none_of(rects.begin(), rects.end(), [&](const PixelRect& c) { return c.Intersects({x, y, x + 1, y + 1}); }))
          return false;
    return true;
  }
  static bool Touch(const std::vector<PixelRect>& rects, const PixelRect& away) {
    return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& c) { return c.Intersects(away); });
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

// Squares of one unit are 100 px: the one at the origin covers (220, 430) to (320, 530).
TEST_F(FrameChanges, OnlyThePlacesOfWhatChangedAreRedrawn) {
  const PixelRect screen{0, 0, 540, 960};
  SpriteRenderer* moving = scene.Square({0, 0, 0}, Color::Rgb(200, 0, 0));
  SpriteRenderer* under = scene.Square({0, -3, 0}, Color::Rgb(0, 200, 0));
  SpriteRenderer* over = scene.Square({0.5f, -3, 0}, Color::Rgb(0, 0, 200));
  scene.Square({-2, 3, 0}, Color::Rgb(9, 9, 9));  // stays: (20, 130) to (120, 230)
  const std::vector<PixelRect> whole{screen};
  EXPECT_EQ(Compare(), whole) << "the first frame is drawn whole";

  moving->node()->localPosition.x = 1.5f;  // now (370, 430) to (470, 530)
  std::vector<PixelRect> rects = Compare();
  EXPECT_TRUE(Cover(rects, {220, 430, 320, 530})) << "where it was";
  EXPECT_TRUE(Cover(rects, {370, 430, 470, 530})) << "where it is";
  EXPECT_FALSE(Touch(rects, {20, 130, 120, 230})) << "the still square";
  EXPECT_FALSE(Touch(rects, {220, 730, 370, 830})) << "the pair below";
  EXPECT_FALSE(Touch(rects, {200, 400, 218, 560})) << "the rest of the tiles it touched";

  // Nothing moves, but the order of two overlapping squares does: their place changes.
  under->sortingOrder = 1, over->sortingOrder = 0;
  rects = Compare();
  EXPECT_TRUE(Cover(rects, {270, 730, 320, 830}));
  EXPECT_FALSE(Touch(rects, {20, 130, 120, 230}));

  // Changes all over become a few rectangles, still covering every one.
  std::vector<SpriteRenderer*> dots;
  for (int i = 0; i < 40; ++i)
    dots.push_back(scene.Square({-2.5f + (i % 8) * 0.7f, -4.5f + (i / 8) * 2.f, 0}, Color::Rgb(1, 2, 3), nullptr, 0.1f));
  rects = Compare();
  EXPECT_LE(rects.size(), DirtyTiles::kMaxRects);
  for (SpriteRenderer* dot : dots) {
    const Vec2 c = scene.camera->WorldToScreenPoint(dot->node()->WorldPosition());
    EXPECT_TRUE(Cover(
        rects, {static_cast<int>(c.x) - 5, static_cast<int>(c.y) - 5, static_cast<int>(c.x) + 5, static_cast<int>(c.y) + 5}));
  }
  EXPECT_TRUE(Compare().empty());
  const std::vector<PixelRect> smaller{{0, 0, 300, 400}};
  EXPECT_EQ(detector.Compare(list, 300, 400), smaller) << "another size is drawn whole";
}

// What the renderer may keep composited: the items at the bottom of the order that stayed the same.
TEST_F(FrameChanges, TheUnchangedBottomOfTheOrderIsCounted) {
  SpriteRenderer* bottom = scene.Square({0, 0, 0}, Color::Rgb(200, 0, 0));
  scene.Square({0.5f, 0, 0}, Color::Rgb(0, 200, 0));
  SpriteRenderer* top = scene.Square({1, 0, 0}, Color::Rgb(0, 0, 200));
  Compare();
  EXPECT_EQ(detector.UnchangedBelow(), 0u) << "the first frame";
  Compare();
  EXPECT_EQ(detector.UnchangedBelow(), 3u) << "nothing changed";
  top->color.a = 0.5f;
  Compare();
  EXPECT_EQ(detector.UnchangedBelow(), 2u) << "the top one changed";
  bottom->node()->localPosition.y = 1;
  Compare();
  EXPECT_EQ(detector.UnchangedBelow(), 0u) << "the bottom one moved";
  Compare();
  detector.Invalidate();
  Compare();
  EXPECT_EQ(detector.UnchangedBelow(), 0u) << "drawn whole";
}

// A still cover of 3 units, (120, 330) to (420, 630), over a small square moving in its middle.
TEST(FrameChangesUnderACover, WhatAStillOpaqueItemHidesIsNotRedrawn) {
  // 30 texels at 10 a unit: opaque but for a frame of 10 transparent texels, (220, 430) to (320, 530).
  Image framed = platformtest::Solid(30, 30, 200, 200, 200, 0);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) framed.At(x, y)[3] = 255;
  const SpritePtr framedSprite = MakeSprite("framed", std::move(framed), 10);
  struct Case {
    const char* name;
    Color cover;
    int coverOrder;
    bool framed;
    Vec3 from, to;  // of the moving square
    bool hidden;
  };
  const Case cases[] = {
      {"opaque, above", Color::White(), 1, false, {0, 0, 0}, {0.5f, 0, 0}, true},
      {"translucent", Color::White().WithAlpha(0.9f), 1, false, {0, 0, 0}, {0.5f, 0, 0}, false},
      {"below", Color::White(), -1, false, {0, 0, 0}, {0.5f, 0, 0}, false},
      {"opaque middle of a picture", Color::White(), 1, true, {0, 0, 0}, {0.1f, 0, 0}, true},
      {"transparent frame of a picture", Color::White(), 1, true, {-1.2f, 0, 0}, {-1.1f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    platformtest::Scene scene;
    SpriteRenderer* moving = scene.Square(c.from, Color::Rgb(200, 0, 0), nullptr, 0.2f);
    SpriteRenderer* cover = scene.Square({0, 0, 0}, c.cover, nullptr, 3, c.coverOrder);
    if (c.framed) cover->sprite = framedSprite;
    DrawList list;
    FrameChangeDetector detector;
    CollectScene(scene.world, *scene.camera, list);
    detector.Compare(list, 540, 960);
    moving->node()->localPosition = c.to;
    CollectScene(scene.world, *scene.camera, list);
    EXPECT_EQ(detector.Compare(list, 540, 960).empty(), c.hidden) << c.name;
  }

  // Half out from under it: the part outside is redrawn, most of the cover is not.
  platformtest::Scene scene;
  SpriteRenderer* moving = scene.Square({0, 0, 0}, Color::Rgb(200, 0, 0), nullptr, 1);
  scene.Square({0, 0, 0}, Color::White(), nullptr, 3, 1);
  DrawList list;
  FrameChangeDetector detector;
  CollectScene(scene.world, *scene.camera, list);
  detector.Compare(list, 540, 960);
  moving->node()->localPosition.x = 1.5f;  // now (370, 430) to (470, 530)
  CollectScene(scene.world, *scene.camera, list);
  const std::vector<PixelRect> rects = detector.Compare(list, 540, 960);
  for (int y = 430; y < 530; ++y)
    for (int x = 420; x < 470; ++x)
      ASSERT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.Intersects({x, y, x + 1, y + 1}); }))
          << x << ", " << y;
  EXPECT_TRUE(std::none_of(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Intersects({140, 350, 390, 610}); }));
}

// The kept order holds hidden renderers too: shown again, one draws at its place in the scene.
TEST(SceneCollectorKept, ShowingAndHidingRenderersKeepsTheirPlaceInTheOrder) {
  platformtest::Scene scene;
  SpriteRenderer* low = scene.Square({0, 0, 0}, Color::Rgb(10, 0, 0));
  SpriteRenderer* middle = scene.Square({0, 0, 0}, Color::Rgb(20, 0, 0));
  SpriteRenderer* high = scene.Square({0, 0, 0}, Color::Rgb(30, 0, 0));
  middle->node()->SetActive(false);
  SceneCollector collector;
  DrawList list;
  const auto reds = [&] {
    collector.Collect(scene.world, *scene.camera, list);
    std::vector<float> out;
    for (const DrawItem& item : list.Items()) out.push_back(std::round(list.Vertices()[item.firstVertex].color.r * 255));
    return out;
  };
  EXPECT_EQ(reds(), (std::vector<float>{10, 30}));
  middle->node()->SetActive(true);
  EXPECT_EQ(reds(), (std::vector<float>{10, 20, 30}));
  low->SetEnabled(false);
  high->node()->SetActive(false);
  EXPECT_EQ(reds(), (std::vector<float>{20}));
  low->SetEnabled(true);
  scene.world.Destroy(middle->node());
  EXPECT_EQ(reds(), (std::vector<float>{10}));

  // A closed panel: shown, it draws all but what is switched off within it.
  Node* panel = scene.world.CreateNode("panel");
  for (int red : {40, 50, 60}) scene.Square({0, 0, 0}, Color::Rgb(red, 0, 0))->node()->SetParent(panel);
  panel->Children()[1]->SetActive(false);
  panel->SetActive(false);
  EXPECT_EQ(reds(), (std::vector<float>{10}));
  panel->SetActive(true);
  EXPECT_EQ(reds(), (std::vector<float>{10, 40, 60}));
}

// What is shown of the back buffer: a copy a round trip, so near places go as one.
TEST(GlxSubBufferCopies, NearPlacesGoAsOneFarOnesApart) {
  struct Case {
    const char* name;
    std::vector<PixelRect> rects;
    std::size_t copies;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"an empty one", {{5, 5, 5, 9}}, 0},
      {"side by side", {{0, 0, 16, 16}, {16, 0, 32, 16}}, 1},
      {"overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, 1},
      {"the two ends of a row", {{32, 423, 112, 489}, {432, 423, 508, 489}}, 1},
      {"opposite corners", {{0, 0, 16, 16}, {500, 900, 516, 916}}, 2},
      {"a row's ends and a far corner", {{32, 423, 112, 489}, {432, 423, 508, 489}, {270, 900, 348, 960}}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<PixelRect> copies = GlxSubBufferPresenter::Copies(c.rects);
    EXPECT_EQ(copies.size(), c.copies) << c.name;
    for (const PixelRect& r : c.rects)
      EXPECT_TRUE(r.Empty() || std::any_of(copies.begin(), copies.end(), [&](const PixelRect& k) { return k.Clipped(r) == r; }))
          << c.name;
  }
}

TEST(FramePacer, RunsTheStepsDueAndNeverSpirals) {
  const double step = 1.0 / 60;
  FramePacer pacer(step, 4);
  pacer.Reset(10.0);
  struct Tick {
    double now;
    int steps;
  };
  const Tick ticks[] = {
      {10.0, 1},               // due at once
      {10.0 + 0.5 * step, 0},  // early
      {10.0 + 1.0 * step, 1},
      {10.0 + 3.5 * step, 2},  // a little behind: catches up
      {10.0 + 4.2 * step, 1},
      {12.0, 4},  // two seconds stalled: a few steps, the rest forgotten
      {12.0 + 0.5 * step, 0},
      {12.0 + 1.0 * step, 1},  // back on the beat
  };
  for (const Tick& t : ticks) EXPECT_EQ(pacer.StepsDue(t.now), t.steps) << "at " << t.now;
  EXPECT_NEAR(pacer.SecondsUntilNext(12.0 + 1.5 * step), 0.5 * step, 1e-9);
  EXPECT_EQ(pacer.SecondsUntilNext(13.0), 0);
}

}  // namespace
