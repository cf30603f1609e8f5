#include "engine/platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/screen.h"

namespace engine {
namespace {

// Reads SDL's last error, so call it before another SDL call can replace that text.
std::string SdlError(const std::string& what) { return "platform: " + what + ": " + SDL_GetError(); }

// Headless needs a driver that draws into memory: offscreen, else dummy (both have a framebuffer).
bool StartHeadlessVideo() {
  for (const char* driver : {"offscreen", "dummy"}) {
    // Override priority lets this choice win over an SDL_VIDEODRIVER set in the environment; the
    // hint is reset after each try.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (ok) return true;
    Log::Warning(SdlError(std::string("no ") + driver + " video driver"));
  }
  return false;
}

// SDL falls back to its offscreen driver when there is no display; a window there is seen by
// nobody, unless SDL_VIDEODRIVER asked for it.
bool RealDisplay() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The in-memory driver counts as a display only if the environment names exactly that driver.
  return asked && driver == asked;
}

bool StartDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(SdlError("no display"));
    return false;
  }
  if (RealDisplay()) return true;
  Log::Warning(std::string("platform: no display (only SDL's ") + SDL_GetCurrentVideoDriver() + " driver)");
  // The subsystem did start, and the caller treats false as not started, so it has to be shut down
  // here.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

// Headless: the software renderer. A window: an accelerated one with vsync, else software.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool headless) {
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // The forced driver applies to this one creation and must not linger for later renderers.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
      Log::Warning(SdlError("no accelerated renderer; drawing in software"));
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  SDL_RendererInfo info;
  if (!renderer)
    Log::Error(SdlError("cannot create a renderer"));
  else if (SDL_GetRendererInfo(renderer, &info) == 0)
    Log::Info(std::string("platform: ") + (headless ? "headless, " : "window, ") + info.name + " renderer");
  return renderer;
}

// A window that fits the display's usable area, keeping the requested aspect ratio.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  // Without usable bounds the requested size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // One scale for both sides keeps the aspect ratio, and the 1.0 prevents enlarging. A 1920x1080
  // request on a usable 1366x728 area is limited by height: 0.95 * 728 / 1080 is about 0.64,
  // giving 1229x691.
  const double scale = std::min({1.0, 0.95 * usable.w / w, 0.95 * usable.h / h});
  if (scale >= 1) return;
  const int fw = std::max(1, static_cast<int>(w * scale)), fh = std::max(1, static_cast<int>(h * scale));
  Log::Info("platform: " + std::to_string(w) + "x" + std::to_string(h) + " does not fit the display; the window is " +
            std::to_string(fw) + "x" + std::to_string(fh));
  w = fw, h = fh;
}

}  // namespace

std::vector<std::string> Platform::PreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return locales;
  for (const SDL_Locale* l = list; l->language; ++l)
    locales.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  SDL_free(list);
  return locales;
}

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options) {
  std::unique_ptr<Platform> p(new Platform());
  // On failure the destructor releases whatever Open had already made.
  if (!p->Open(options)) return nullptr;
  return p;
}

bool Platform::Open(const PlatformOptions& o) {
  headless_ = o.headless;
  // One pointer: touches do not also arrive as mouse events, nor the mouse as touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The back key comes to the game (it opens the pause panel) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // By default SDL on Android blocks the event pump while paused, so the background events would
  // only be seen once the app is back (or never, if it is killed meanwhile). Unblocked, the loop
  // sees them at once and saves on the main thread; it then sleeps by itself until the app is back.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  // Naming a render driver turns SDL's command batching off unless it is asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Else SDL backs the offscreen window's surface with a GL renderer: some 80 MB, for nothing.
  if (headless_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  videoStarted_ = headless_ ? StartHeadlessVideo() : StartDisplay();
  if (!videoStarted_) return false;
  int w = std::max(1, o.width), h = std::max(1, o.height);
  if (!headless_) FitToDisplay(w, h);
  const Uint32 flags = headless_ ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Warning(SdlError("cannot open a window"));
    return false;
  }
  renderer_ = CreateRenderer(window_, headless_);
  if (!renderer_) return false;
  drawer_ = std::make_unique<DrawListRenderer>(renderer_, DrawListRenderer::PathFor(renderer_));
  UpdateScreenSize();
  return true;
}

// Tears down in reverse order of creation. Each step checks its handle, since Open may have
// stopped halfway.
Platform::~Platform() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Platform::UpdateScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  // A failed or empty size keeps the previous screen size and mouse scale.
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) return;
  SDL_GetWindowSize(window_, &ww, &wh);
  Screen::Set(pw, ph);
  // Mouse events come in window units, while the screen is measured in output pixels: an 800-wide
  // window with a 1600-wide output scales x by 2.
  if (ww > 0 && wh > 0) pointer_.SetMouseScale(static_cast<float>(pw) / ww, static_cast<float>(ph) / wh);
  redraw_ = true;
}

void Platform::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void Platform::WaitEvents(double timeoutSeconds) {
  // Rounding up keeps a short wait from becoming zero, which would make the caller spin: 0.0004 s
  // waits 1 ms.
  const int ms = static_cast<int>(std::ceil(std::max(0.0, timeoutSeconds) * 1000));
  SDL_Event e;
  // The wait takes one event off the queue itself, so it is handled here before the rest are
  // drained.
  if (SDL_WaitEventTimeout(&e, ms)) Handle(e);
  PollEvents();
}

// Reading the request clears it, so several causes between two calls lead to one redraw.
bool Platform::TakeRedrawRequest() { return std::exchange(redraw_, false); }

void Platform::Handle(const SDL_Event& e) {
  if (pointer_.Handle(e)) return;
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN: HandleKey(e); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: EnterForeground(); break;
    case SDL_APP_LOWMEMORY:
      Log::Info("platform: the system is low on memory");
      if (onLowMemory) onLowMemory();
      break;
    case SDL_APP_TERMINATING:
      Log::Info("platform: the system is ending the app");
      if (onTerminate) onTerminate();
      quit_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures (a lost graphics context): upload them again.
      drawer_->ForgetTextures();
      redraw_ = true;
      break;
    default: break;
  }
}

void Platform::HandleKey(const SDL_Event& e) {
  if (e.key.repeat) return;
  const SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_AC_BACK || key == SDLK_ESCAPE) {
    if (onBack) onBack();
  } else if (onKey) {
    onKey(SDL_GetKeyName(key));
  }
}

void Platform::EnterBackground() {
  if (background_) return;
  background_ = true;
  pointer_.Cancel();
  Log::Info("platform: going to the background");
  if (onBackground) onBackground();
}

void Platform::EnterForeground() {
  if (!background_) return;
  background_ = false;
  redraw_ = true;
  Log::Info("platform: back in the foreground");
  if (onForeground) onForeground();
}

void Platform::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
    case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: pointer_.Cancel(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: redraw_ = true; break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

}  // namespace engine
