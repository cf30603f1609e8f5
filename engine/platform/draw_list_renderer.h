#pragma once
// Draws a DrawList with an SDL renderer, straight-alpha blending throughout. On a GPU renderer the
// items go out as SDL_RenderGeometry calls, consecutive items of one texture batched into one
// call. On SDL's software renderer, whose triangle filling is several times too slow, the frame is
// drawn on the CPU (SoftwareRasterizer), straight into the window's surface.
//
// Either way the frame is kept and a frame that changed in a few places is drawn only there,
// clipped: fill, not logic, is what a frame costs. On OpenGL with GLX_MESA_copy_sub_buffer the
// back buffer itself is the kept frame and only the places drawn are shown (GlxSubBufferPresenter,
// no swap); the software renderer's window surface is kept by SDL; elsewhere the frame is kept in a
// render target, or a CPU picture, and copied out.
#include <memory>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/image.h"
#include "engine/platform/glx_sub_buffer_presenter.h"
#include "engine/platform/software_rasterizer.h"
#include "engine/platform/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawListRenderer {
 public:
  enum class Path { Geometry, Cpu };
  // The path that suits the renderer: Cpu for a software renderer, else Geometry.
  static Path PathFor(SDL_Renderer* renderer);
  Path DrawingPath() const { return path_; }

  DrawListRenderer(SDL_Renderer* renderer, Path path);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Draws into the back buffer (done when it returns), every layer afresh; nothing shows until
  // Present. The list is the one last compared, or the next frame counts as changed all over.
  void Draw(const DrawList& list);
  // The same, when the list differs from the one drawn last only within `changed` (as
  // FrameChangeDetector tells): only those pixels are drawn again, unless the kept frame is new.
  // Its first `unchangedBelow` items are those of the list drawn last, one for one.
  void Draw(const DrawList& list, const std::vector<PixelRect>& changed, std::size_t unchangedBelow = 0);
  void Present();
  // The output's pixels, from 0, 0 (empty when the renderer cannot tell).
  PixelRect Output() const;
  // The back buffer's pixels (the last Draw, before Present), alpha opaque.
  Image ReadPixels() const;

  // The renderer's copies of the textures (the Geometry path's).
  TextureCache& Textures() { return textures_; }
  // Geometry calls of the last Draw (on the Cpu path: the changed places copied out).
  int Batches() const { return batches_; }
  // The renderer lost its textures (a lost graphics context), or memory is short: they are made
  // again when drawn. The bytes of the copies let go.
  std::size_t ForgetTextures();

 private:
  bool KeepFrame(int width, int height, int access);
  void DrawGeometry(const DrawList& list, const std::vector<PixelRect>& changed, std::size_t unchangedBelow);
  void DrawKept(const DrawList& list, const std::vector<PixelRect>& changed, const PixelRect& screen, std::size_t unchangedBelow);
  void PlanPasses(const DrawList& list, const PixelRect& place, std::size_t below);
  std::size_t Cover(const DrawList& list, const PixelRect& place, std::size_t below) const;
  void DrawGround(const PixelRect& place, std::size_t below);
  static bool Apart(const std::vector<PixelRect>& places);
  std::size_t KeptBase(const DrawList& list, std::size_t unchangedBelow, const PixelRect& screen);
  bool MakeBase(const DrawList& list, std::size_t items, const PixelRect& screen);
  void DrawGeometryItems(const DrawList& list, const PixelRect* clip, std::size_t begin, std::size_t end);
  void DrawOnCpu(const DrawList& list, const std::vector<PixelRect>& changed);
  void PlacesToDraw(const std::vector<PixelRect>& changed, const PixelRect& screen);
  SDL_Surface* WindowSurface(int width, int height);
  void DrawIntoWindowSurface(const DrawList& list, const std::vector<PixelRect>& rects, SDL_Surface& surface);
  void DrawIntoFramePicture(const DrawList& list, const std::vector<PixelRect>& rects, int width, int height);
  void Flush(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  Path path_;
  TextureCache textures_;
  std::vector<SDL_Vertex> batch_;
  std::vector<SDL_Texture*> textureOf_;  // the renderer's copy of each item's texture
  int batches_ = 0;
  std::unique_ptr<GlxSubBufferPresenter> presenter_;  // none: Present swaps
  std::vector<PixelRect> unshown_;                    // drawn since the last Present
  std::vector<PixelRect> places_;                     // this frame's, within the screen
  // Items [begin, end) drawn clipped to rect, on its ground first where `ground`.
  struct Pass {
    PixelRect rect;
    std::size_t begin, end;
    bool ground;
  };
  std::vector<Pass> passes_;  // this frame's, in order
  SoftwareRasterizer cpu_;
  SDL_Surface* drawnSurface_ = nullptr;  // the window surface the Cpu path drew into last
  // The kept frame as the renderer has it, the size of the output: the Geometry path's render
  // target (none where the renderer has none, or where the presenter keeps the back buffer), the
  // Cpu path's picture where it cannot draw into the window's surface.
  SDL_Texture* frame_ = nullptr;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool frameFresh_ = true;  // made anew: nothing kept in it yet
  // The Geometry path's base: the clear colour and the list's first baseItems_ items, composited
  // once, the size of the output; a changed place starts from a copy of it. None: baseItems_ 0.
  SDL_Texture* base_ = nullptr;
  int baseWidth_ = 0, baseHeight_ = 0;
  std::size_t baseItems_ = 0;
  std::size_t settledBelow_ = 0;  // the fewest unchanged items at the bottom over this window
  int windowFrames_ = 0;          // frames drawn in it
};

}  // namespace engine
