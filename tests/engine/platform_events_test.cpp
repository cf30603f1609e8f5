#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

  static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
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
  static void Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  // One frame's worth of feeding.
  void Frame() {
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

// SDL copies touches as mouse events and the mouse as touches; the copies must not count again.
TEST_F(PlatformEvents, SdlsCopiesOfTouchAndMouseAreNotCountedTwice) {
  Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // the mouse posing as a touch
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Frame();
  ASSERT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 100}));

  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  Frame();
  ASSERT_TRUE(Input::GetPointerUp());

  Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f);
  Mouse(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID);  // a touch posing as the mouse
  Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f, 2);             // the same finger id on another touch device
  Frame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200}));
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

TEST_F(PlatformEvents, EachLifecycleEventOfAPhoneReachesItsHook) {
  std::string calls;
  platform->onBackground = [&] { calls += "B"; };
  platform->onForeground = [&] { calls += "F"; };
  platform->onLowMemory = [&] { calls += "M"; };
  platform->onTerminate = [&] { calls += "T"; };
  platform->onBack = [&] { calls += "<"; };
  platform->onKey = [&](const std::string& name) { calls += "[" + name + "]"; };
  const struct {
    std::vector<Uint32> events;
    const char* calls;
  } cases[] = {
      {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}, "B"},  // the pair, once
      {{SDL_APP_DIDENTERBACKGROUND}, "B"},
      {{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}, "BF"},
      {{SDL_APP_WILLENTERFOREGROUND}, ""},  // not in the background
      {{SDL_APP_LOWMEMORY}, "M"},
      {{SDL_APP_TERMINATING}, "T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    calls.clear();
    for (Uint32 type : c.events) Push(type);
    platform->PollEvents();
    EXPECT_EQ(calls, c.calls);
    Push(SDL_APP_DIDENTERFOREGROUND);  // back for the next case
    platform->PollEvents();
  }
  EXPECT_TRUE(platform->QuitRequested()) << "termination ends the loop";

  calls.clear();
  Key(SDLK_AC_BACK);
  Key(SDLK_ESCAPE);
  Key(SDLK_AC_BACK, true);  // held down: one press
  Key(SDLK_F2);
  platform->PollEvents();
  EXPECT_EQ(calls, "<<[F2]");
}

TEST_F(PlatformEvents, QuitIsRequestedByTheWindowClosing) {
  EXPECT_FALSE(platform->QuitRequested());
  Push(SDL_QUIT);
  platform->PollEvents();
  EXPECT_TRUE(platform->QuitRequested());
}

}  // namespace
