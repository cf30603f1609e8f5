/*
 * Checks how queued SDL events become pointer state, quit and redraw flags and background
 * callbacks. Tests push raw events into SDL's global queue, then Frame drains it through the
 * platform and feeds the static Input, whose state the assertions read. Both the queue and Input
 * outlive a test, so the fixture resets Input on both sides and empties the queue before a test
 * pushes anything.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/screen.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

using namespace engine;

namespace {

// Events pushed into SDL's queue reach the headless platform as a window's would.
class PlatformEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    platform = Platform::Create({.headless = true, .width = 400, .height = 800});
    ASSERT_TRUE(platform);
    platform->PollEvents();
    // Drops a redraw request left over from creation, so that a later one can only come from the
    // events a test pushes.
    platform->TakeRedrawRequest();
  }
  void TearDown() override { Input::Reset(); }

  // SDL gives touch positions as fractions of the window: on this 400 x 800 one, (0.5, 0.25)
  // becomes pixel (200, 200).
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  // One frame's worth of feeding.
  void Frame() {
    // The down and up flags belong to one frame: a press shows as down after the Frame that polled
    // it and no longer after the next.
    Input::BeginFrame();
    platform->PollEvents();
    platform->FeedInput();
  }

  std::unique_ptr<Platform> platform;
};

TEST_F(PlatformEvents, TheFirstTouchIsThePointerInPixels) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{200, 200}));

  Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  Frame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 400}));

  Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(PlatformEvents, APressAndReleaseBetweenTwoFramesAreBothSeen) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Mouse(SDL_MOUSEBUTTONUP, 12, 22);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // a touch posing as the mouse
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  // The release decides the final position; neither the press at (10, 20) nor the touch copy at
  // (50, 50) may show.
  EXPECT_EQ(Input::PointerPosition(), (Vec2{12, 22}));
}

TEST_F(PlatformEvents, GoingToTheBackgroundLetsThePointerGoAndCallsBack) {
  int background = 0, foreground = 0;
  platform->onBackground = [&] { ++background; };
  platform->onForeground = [&] { ++foreground; };
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Frame();
  ASSERT_TRUE(Input::GetPointer());

  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_WILLENTERBACKGROUND);  // said twice, saved once
  Frame();
  EXPECT_EQ(background, 1);
  EXPECT_FALSE(platform->Active());
  // No mouse release was pushed: the platform itself ends the press when the app leaves the
  // foreground.
  EXPECT_TRUE(Input::GetPointerUp());

  Push(SDL_APP_DIDENTERFOREGROUND);
  Frame();
  EXPECT_EQ(foreground, 1);
  EXPECT_TRUE(platform->Active());
  EXPECT_TRUE(platform->TakeRedrawRequest());
  // Taking the request clears it, so the second call finds nothing.
  EXPECT_FALSE(platform->TakeRedrawRequest());
}

TEST_F(PlatformEvents, QuitIsRequestedByTheWindowClosing) {
  EXPECT_FALSE(platform->QuitRequested());
  Push(SDL_QUIT);
  platform->PollEvents();
  EXPECT_TRUE(platform->QuitRequested());
}

}  // namespace
