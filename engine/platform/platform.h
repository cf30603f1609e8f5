#pragma once
// The SDL side of the game: a window with an accelerated renderer (software when no GPU renderer
// can be had), or, headless, SDL's offscreen video driver with the software renderer. Its events
// feed the pointer, keep Screen at the drawable size in pixels, and tell the app's lifecycle as a
// phone delivers it: background and foreground, low memory, termination, the back key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/draw_list_renderer.h"
#include "engine/platform/pointer_events.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct PlatformOptions {
  bool headless = false;
  int width = 540;  // window size; portrait by default
  int height = 960;
  std::string title = "Brixel";
};

class Platform {
 public:
  // None when SDL cannot give a window here (no display, say); the reason is logged.
  static std::unique_ptr<Platform> Create(const PlatformOptions& options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  bool Headless() const { return headless_; }
  // The device's preferred locales, most preferred first ("vi_VN", "en"); empty when unknown.
  static std::vector<std::string> PreferredLocales();

  // Handles the events that are waiting: window events take effect at once, pointer events are
  // queued for FeedInput.
  void PollEvents();
  // Sleeps until an event arrives or the timeout passes, then handles what is waiting.
  void WaitEvents(double timeoutSeconds);
  // Applies the queued pointer events to Input (call after Input::BeginFrame).
  void FeedInput() { pointer_.Feed(); }

  bool QuitRequested() const { return quit_; }
  // The app itself ends the run, as a window closed would.
  void RequestQuit() { quit_ = true; }
  // False while the app is in the background or the window is minimised: nothing should be
  // stepped or drawn then.
  bool Active() const { return !background_ && !minimised_; }
  // The window was exposed, resized or shown again since the last call: redraw even if unchanged.
  bool TakeRedrawRequest();

  // The app goes to the background (save now; drawing stops) and comes back to the foreground:
  // once each, whichever of SDL's two events of the pair comes first.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
  // The system is short of memory: free what can be made again.
  std::function<void()> onLowMemory;
  // The system is ending the app (save now; there may be no further frame).
  std::function<void()> onTerminate;
  // The back key (a phone's, or Escape on the desktop).
  std::function<void()> onBack;
  // Any other key went down (desktop tools): SDL's name of the key, e.g. "F2".
  std::function<void(const std::string& keyName)> onKey;

  DrawListRenderer& Renderer() { return *drawer_; }
  // The SDL window, for what looks at it from outside (tests).
  SDL_Window* Window() const { return window_; }

 private:
  Platform() = default;
  bool Open(const PlatformOptions& options);
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void EnterBackground();
  void EnterForeground();
  void UpdateScreenSize();

  bool headless_ = false;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListRenderer> drawer_;
  PointerEvents pointer_;
  bool quit_ = false;
  bool background_ = false;
  bool minimised_ = false;
  bool redraw_ = true;
};

}  // namespace engine
