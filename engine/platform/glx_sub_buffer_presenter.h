#pragma once
// Shows rectangles of an OpenGL window's back buffer without swapping buffers, through GLX's
// GLX_MESA_copy_sub_buffer: the back buffer keeps its pixels from frame to frame, so a frame that
// changed in a few places is drawn there and shown there, and no copy of the whole window is made.
// There is one only where SDL's renderer is OpenGL on a GLX context and the X server offers the
// extension; the GLX functions are looked up at run time, so nothing new is linked, and builds
// without X11 (Android, macOS) have none.
#include <memory>
#include <vector>

#include "engine/gfx/draw_list.h"

struct SDL_Renderer;

namespace engine {

class GlxSubBufferPresenter {
 public:
  // None where the renderer cannot present this way (why is logged when it is OpenGL on X11).
  static std::unique_ptr<GlxSubBufferPresenter> Create(SDL_Renderer* renderer);

  // Shows `rects` (pixels from the top left, within an output `height` pixels high).
  void Present(const std::vector<PixelRect>& rects, int height) const;
  // The copies that show `rects`: each copy is a round trip to the X server, which costs more
  // than copying a few more pixels, so rectangles whose bounding box is not much larger than they
  // are go as one.
  static std::vector<PixelRect> Copies(std::vector<PixelRect> rects);

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  GlxSubBufferPresenter(void* display, unsigned long window, CopySubBuffer copy)
      : display_(display), window_(window), copy_(copy) {}

  void* display_;
  unsigned long window_;
  CopySubBuffer copy_;
};

}  // namespace engine
