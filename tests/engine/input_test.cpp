/*
 * Feeds made-up pointer events into the global Input state and steps a World whose pollInput hook
 * runs the PointerDispatcher, then counts the callbacks raised on clickable areas, buttons and a
 * scroll view. A gesture is spread over frames: BeginFrame opens each new one, then comes the
 * event, then a Step delivers it. Positions are given in world units and turned into pixels
 * through the main camera, so the camera must exist before any event is sent.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/input/button.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/input/scroll_view.h"

using namespace engine;

namespace {

// A world whose camera shows 10 units of height on a 540 x 960 screen (96 px a unit), centred.
class InputWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Set(540, 960);
    // Input is static, so a press left over from another test would leak in; it is reset here and
    // again in TearDown.
    Input::Reset();
    w.CreateNode("Camera")->AddComponent<Camera>();
    w.pollInput = [this] { dispatcher.Dispatch(w); };
  }
  void TearDown() override { Input::Reset(); }

  Clickable* Area(const char* name, Vec3 at, int order, Node* parent = nullptr) {
    Node* n = w.CreateNode(name, parent);
    n->localPosition = at;
    auto* c = n->AddComponent<Clickable>();
    c->sortingOrder = order;
    return c;
  }
  // World (1, 0) lies 96 px right of the centre, at x = 270 + 96 = 366.
  Vec2 Pixel(Vec3 world) { return Camera::Main()->WorldToScreenPoint(world); }
  // Press and release go into separate frames, so that the dispatcher sees the pointer go down
  // before it comes up.
  void Tap(Vec3 where) {
    Input::BeginFrame();
    Input::Press(Pixel(where));
    w.Step();
    Input::BeginFrame();
    Input::Release(Pixel(where));
    w.Step();
  }

  World w;
  PointerDispatcher dispatcher;
};

TEST_F(InputWorld, TheTopmostAreaTakesTheTap) {
  Clickable* low = Area("low", {0, 0}, 0);
  Clickable* high = Area("high", {0, 0}, 5);
  int lowClicks = 0, highClicks = 0;
  low->onClick.Bind([&] { ++lowClicks; });
  high->onClick.Bind([&] { ++highClicks; });
  Tap({0, 0});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);
  Tap({3, 3});  // nothing there
  EXPECT_EQ(highClicks, 1);
}

TEST_F(InputWorld, AModalOverlayBlocksEverythingBelowIt) {
  Clickable* below = Area("below", {0, 0}, 10);
  int clicks = 0;
  below->onClick.Bind([&] { ++clicks; });
  Node* panel = w.CreateNode("Panel");
  // 100 lies between the area below (10) and the panel's own button (101), so the first is blocked
  // and the second still gets its tap.
  panel->AddComponent<ModalOverlay>()->sortingOrder = 100;
  Clickable* onPanel = Area("ok", {2, 0}, 101, panel);
  int ok = 0;
  onPanel->onClick.Bind([&] { ++ok; });

  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Input::PointerCaptured()) << "the swallowed press is not free for the scene";
  Tap({2, 0});
  EXPECT_EQ(ok, 1);
  panel->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputWorld, ReleasingElsewhereIsNoClickAndAButtonGivesFeedback) {
  Node* n = w.CreateNode("button");
  auto* b = n->AddComponent<Button>();
  int clicks = 0, releases = 0;
  b->onClick.Bind([&] { ++clicks; });
  b->onRelease.Bind([&] { ++releases; });
  Input::Press(Pixel({0, 0}));
  w.Step();
  EXPECT_LT(n->localScale.x, 1);
  Input::BeginFrame();
  Input::Release(Pixel({4, 4}));
  w.Step();
  EXPECT_EQ(n->localScale.x, 1);
  // onRelease fires wherever the pointer comes up; onClick needs it to come up over the button.
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputWorld, ScrollViewSnapsToTheNearestPageAndADragIsNoClick) {
  Node* view = w.CreateNode("Scroll");
  view->AddComponent<Clickable>()->size = {5, 3};
  Node* content = w.CreateNode("Content", view);
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->content = content;
  // Page n rests at x = -4n, so page 1 puts the content at -4. The drag of 2.5 is 0.625 of a page
  // and rounds to 1.
  scroll->pageWidth = 4;
  scroll->pageCount = 3;
  // The button lies under the point where the drag starts, so its zero clicks show that a drag
  // cancels the click.
  Clickable* pageButton = Area("page0", {0, 0}, 1, content);
  int clicks = 0;
  pageButton->onClick.Bind([&] { ++clicks; });

  // Drag left by 2.5 units slowly: past half a page, so the next page.
  Input::Press(Pixel({0, 0}));
  w.Step();
  for (int i = 1; i <= 25; ++i) {
    Input::BeginFrame();
    Input::MoveTo(Pixel({-0.1f * i, 0}));
    w.Step();
  }
  for (int i = 0; i < 10; ++i) {  // rest so the release carries no flick
    Input::BeginFrame();
    w.Step();
  }
  Input::BeginFrame();
  Input::Release(Pixel({-2.5f, 0}));
  w.Step();
  // Two seconds of frames give the content time to settle on its page.
  for (int i = 0; i < 120; ++i) w.Step();
  EXPECT_EQ(scroll->CurrentPage(), 1);
  EXPECT_NEAR(content->localPosition.x, -4, 1e-3);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
