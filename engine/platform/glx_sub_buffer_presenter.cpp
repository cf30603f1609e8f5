#include "engine/platform/glx_sub_buffer_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SDL_VIDEO_OPENGL_GLX)
namespace {

constexpr int kGlxScreen = 0x800C;  // glXQueryContext's attribute: the context's screen

bool HasWord(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    const std::size_t end = list.find(' ');
    if (list.substr(0, end) == word) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

template <typename Function>
Function Look(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

std::unique_ptr<GlxSubBufferPresenter> GlxSubBufferPresenter::Create(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;

  // SDL's renderer made its context current; on X11 that is a GLX context unless SDL chose EGL.
  const auto currentContext = Look<void* (*)()>("glXGetCurrentContext");
  const auto queryContext = Look<int (*)(Display*, void*, int, int*)>("glXQueryContext");
  const auto extensions = Look<const char* (*)(Display*, int)>("glXQueryExtensionsString");
  const auto copy = Look<CopySubBuffer>("glXCopySubBufferMESA");
  void* context = currentContext ? currentContext() : nullptr;
  int screen = 0;
  if (!context || !queryContext || !extensions || !copy || queryContext(wm.info.x11.display, context, kGlxScreen, &screen) != 0) {
    Log::Info("render: no GLX context; each frame is kept in a picture of its own");
    return nullptr;
  }
  const char* offered = extensions(wm.info.x11.display, screen);
  if (!offered || !HasWord(offered, "GLX_MESA_copy_sub_buffer")) {
    Log::Info("render: GLX_MESA_copy_sub_buffer is not offered; each frame is kept in a picture of its own");
    return nullptr;
  }
  Log::Info("render: the changed places are shown straight from the back buffer (GLX_MESA_copy_sub_buffer)");
  return std::unique_ptr<GlxSubBufferPresenter>(new GlxSubBufferPresenter(wm.info.x11.display, wm.info.x11.window, copy));
}

#else

std::unique_ptr<GlxSubBufferPresenter> GlxSubBufferPresenter::Create(SDL_Renderer*) { return nullptr; }

#endif

void GlxSubBufferPresenter::Present(const std::vector<PixelRect>& rects, int height) const {
  // GLX counts rows from the bottom. Each copy flushes the drawing before it.
  for (const PixelRect& r : Copies(rects)) copy_(display_, window_, r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
}

namespace {

// Pixels a bounding box may add to the rectangles it merges: a round trip costs about as much as
// copying this many more.
constexpr long kMergeSlack = 32 * 1024;

long Area(const PixelRect& r) { return r.Empty() ? 0 : static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); }

}  // namespace

std::vector<PixelRect> GlxSubBufferPresenter::Copies(std::vector<PixelRect> rects) {
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Each merge is of the pair that adds the fewest pixels, until every pair would add too many.
  while (rects.size() > 1) {
    long fewest = kMergeSlack + 1;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (const long added = Area(rects[i].Union(rects[j])) - Area(rects[i]) - Area(rects[j]); added < fewest)
          fewest = added, a = i, b = j;
    if (fewest > kMergeSlack) break;
    rects[a] = rects[a].Union(rects[b]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
  }
  return rects;
}

}  // namespace engine
