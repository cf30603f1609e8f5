#include "engine/platform/draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/dirty_tiles.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Vertex ToSdl(const Vertex& v) { return {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}}; }

// A screen-sized picture copied as it is (no blending, no filtering); none, logged, where it
// cannot be made.
SDL_Texture* MakeScreenPicture(SDL_Renderer* renderer, int width, int height, int access, const char* what) {
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!picture) {
    Log::Error(std::string("render: cannot make the ") + what + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  return picture;
}

// Destroys `picture`, if there is one, and says how many bytes it held.
std::size_t LetGo(SDL_Texture*& picture, int width, int height) {
  if (!picture) return 0;
  SDL_DestroyTexture(picture);
  picture = nullptr;
  return static_cast<std::size_t>(width) * height * 4;
}

// The rasteriser's pixels (red in the low byte) as words with blue there, within `r`.
void SwapRedAndBlue(std::uint32_t* pixels, int pitch, const PixelRect& r) {
  for (int y = r.y0; y < r.y1; ++y)
    for (std::uint32_t *p = pixels + static_cast<std::ptrdiff_t>(y) * pitch + r.x0, *end = p + (r.x1 - r.x0); p < end; ++p)
      *p = (*p & 0xFF00FF00u) | ((*p >> 16) & 0xFFu) | ((*p & 0xFFu) << 16);
}

// Frames over which the bottom of the draw order must stay the same before it is composited anew
// into the base: making it costs a whole frame.
constexpr int kBaseWindowFrames = 8;

}  // namespace

// If the renderer cannot be queried, the geometry path is chosen.
DrawListRenderer::Path DrawListRenderer::PathFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? Path::Cpu : Path::Geometry;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, Path path)
    : renderer_(renderer), path_(path), textures_(renderer),
      presenter_(path == Path::Geometry ? GlxSubBufferPresenter::Create(renderer) : nullptr) {}

DrawListRenderer::~DrawListRenderer() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (base_) SDL_DestroyTexture(base_);
}

void DrawListRenderer::Draw(const DrawList& list) {
  frameFresh_ = true;  // every layer drawn again, none copied from the base
  Draw(list, {PixelRect{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}, list.Items().size());
}

void DrawListRenderer::Draw(const DrawList& list, const std::vector<PixelRect>& changed, std::size_t unchangedBelow) {
  if (path_ == Path::Cpu)
    DrawOnCpu(list, changed);
  else
    DrawGeometry(list, changed, unchangedBelow);
  SDL_RenderFlush(renderer_);  // drawn now, not whenever SDL's command queue is next emptied
}

bool DrawListRenderer::KeepFrame(int width, int height, int access) {
  if (frame_ && frameWidth_ == width && frameHeight_ == height) return true;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = MakeScreenPicture(renderer_, width, height, access, "frame picture");
  frameWidth_ = width, frameHeight_ = height;
  frameFresh_ = true;
  return frame_ != nullptr;
}

void DrawListRenderer::DrawGeometry(const DrawList& list, const std::vector<PixelRect>& changed, std::size_t unchangedBelow) {
  batches_ = 0;
  // Every item's texture is looked up, drawn or not: what shows in the kept frame stays in use.
  textureOf_.clear();
  for (const DrawItem& item : list.Items()) textureOf_.push_back(item.texture ? textures_.Get(*item.texture) : nullptr);

  int w = 0, h = 0;
  const bool sized = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  if (sized && presenter_) {
    // The back buffer is the kept frame: it is never swapped, only shown where drawn.
    if (frameWidth_ != w || frameHeight_ != h) {
      // GL learns the window's new size from a swap only: until then it draws at the old one.
      if (frameWidth_ > 0) SDL_RenderPresent(renderer_);
      frameWidth_ = w, frameHeight_ = h, frameFresh_ = true;
    }
    DrawKept(list, changed, {0, 0, w, h}, unchangedBelow);
  } else if (sized && SDL_RenderTargetSupported(renderer_) && KeepFrame(w, h, SDL_TEXTUREACCESS_TARGET) &&
             SDL_SetRenderTarget(renderer_, frame_) == 0) {
    DrawKept(list, changed, {0, 0, w, h}, unchangedBelow);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  } else {
    frameFresh_ = true;  // what the kept frame holds, if there is one, is out of date now
    SDL_RenderClear(renderer_);
    DrawGeometryItems(list, nullptr, 0, list.Items().size());
    unshown_ = {PixelRect{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  }
  textures_.EndFrame();
}

// Draws the changed places of the kept frame (all of it when it is fresh), each clipped to itself:
// from a copy of the base where there is one, then the items above it. Places that do not overlap
// all take their ground first, so that the drawing switches to the base once, not once a place.
void DrawListRenderer::DrawKept(const DrawList& list, const std::vector<PixelRect>& changed, const PixelRect& screen,
                                std::size_t unchangedBelow) {
  const std::size_t below = KeptBase(list, unchangedBelow, screen);
  PlacesToDraw(changed, screen);
  passes_.clear();
  for (const PixelRect& r : places_) PlanPasses(list, r, below);
  const bool apart = Apart(places_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (apart)
    for (const Pass& p : passes_)
      if (p.ground) DrawGround(p.rect, below);
  for (const Pass& p : passes_) {
    if (!apart && p.ground) DrawGround(p.rect, below);
    const SDL_Rect area{p.rect.x0, p.rect.y0, p.rect.x1 - p.rect.x0, p.rect.y1 - p.rect.y0};
    SDL_RenderSetClipRect(renderer_, &area);
    DrawGeometryItems(list, &p.rect, p.begin, p.end);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  unshown_.insert(unshown_.end(), places_.begin(), places_.end());
  frameFresh_ = false;
  // Drawn more often than shown (a screenshot at the end of a run): beyond a few, show it all.
  if (unshown_.size() > DirtyTiles::kMaxRects) unshown_ = {screen};
}

// How place `r` is drawn from the item `below` up. Where an item paints much of it opaque (a
// panel), what lies under that item is drawn only around it: the base's copy, a dimming backdrop
// and the layers between are not drawn where they cannot show.
void DrawListRenderer::PlanPasses(const DrawList& list, const PixelRect& r, std::size_t below) {
  const std::size_t end = list.Items().size(), cover = Cover(list, r, below);
  if (cover == end) {
    passes_.push_back({r, below, end, true});
    return;
  }
  const PixelRect hole = list.Items()[cover].opaque.Clipped(r);
  for (const PixelRect& around : {PixelRect{r.x0, r.y0, r.x1, hole.y0}, PixelRect{r.x0, hole.y1, r.x1, r.y1},
                                  PixelRect{r.x0, hole.y0, hole.x0, hole.y1}, PixelRect{hole.x1, hole.y0, r.x1, hole.y1}})
    if (!around.Empty()) passes_.push_back({around, below, cover, true});
  passes_.push_back({r, cover, end, false});
}

// The highest item of [below, end) that paints at least a quarter of `r` opaque (less does not pay
// for the passes around it), or the list's end.
std::size_t DrawListRenderer::Cover(const DrawList& list, const PixelRect& r, std::size_t below) const {
  const auto& items = list.Items();
  const auto area = [](const PixelRect& p) { return p.Empty() ? 0L : static_cast<long>(p.x1 - p.x0) * (p.y1 - p.y0); };
  const long enough = std::max(1L, area(r) / 4);
  for (std::size_t k = items.size(); k-- > below;)
    if (area(items[k].opaque.Clipped(r)) >= enough && (textureOf_[k] || !items[k].texture))  // one not uploaded is not drawn
      return k;
  return items.size();
}

// This frame's places within the screen: all of it when the kept frame is fresh.
void DrawListRenderer::PlacesToDraw(const std::vector<PixelRect>& changed, const PixelRect& screen) {
  places_.clear();
  if (frameFresh_) {
    if (!screen.Empty()) places_.push_back(screen);
    return;
  }
  for (const PixelRect& rect : changed)
    if (const PixelRect r = rect.Clipped(screen); !r.Empty()) places_.push_back(r);
}

// What a place is drawn on: the base's pixels there, or the clear colour where there is no base.
void DrawListRenderer::DrawGround(const PixelRect& r, std::size_t below) {
  const SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  if (below > 0) {
    SDL_RenderCopy(renderer_, base_, &area, &area);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
  }
}

bool DrawListRenderer::Apart(const std::vector<PixelRect>& places) {
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j)
      if (places[i].Intersects(places[j])) return false;
  return true;
}

// How many items at the bottom of `list` the base holds (0: there is none to use). Where they
// changed it is let go; once the bottom has stayed the same over a window of frames, and more of
// it than the base holds, it is composited anew. Animations that change the whole list every
// frame thus never pay for it, and a still bottom is drawn once instead of in every change.
std::size_t DrawListRenderer::KeptBase(const DrawList& list, std::size_t unchangedBelow, const PixelRect& screen) {
  if (baseItems_ > unchangedBelow || baseWidth_ != screen.x1 || baseHeight_ != screen.y1) baseItems_ = 0;
  if (frameFresh_) return 0;
  settledBelow_ = windowFrames_ == 0 ? unchangedBelow : std::min(settledBelow_, unchangedBelow);
  if (++windowFrames_ < kBaseWindowFrames) return baseItems_;
  windowFrames_ = 0;
  if (settledBelow_ > baseItems_ && !MakeBase(list, settledBelow_, screen)) baseItems_ = 0;
  return baseItems_;
}

bool DrawListRenderer::MakeBase(const DrawList& list, std::size_t items, const PixelRect& screen) {
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  if (!base_ || baseWidth_ != screen.x1 || baseHeight_ != screen.y1) {
    if (base_) SDL_DestroyTexture(base_);
    base_ = MakeScreenPicture(renderer_, screen.x1, screen.y1, SDL_TEXTUREACCESS_TARGET, "base picture");
    baseWidth_ = screen.x1, baseHeight_ = screen.y1;
    if (!base_) return false;
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, base_) != 0) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);  // in the clear colour, set by the caller
  DrawGeometryItems(list, nullptr, 0, items);
  SDL_SetRenderTarget(renderer_, target);
  baseItems_ = items;
  return true;
}

// The items [begin, end) that reach into `clip` (all of them without one), batched by texture.
void DrawListRenderer::DrawGeometryItems(const DrawList& list, const PixelRect* clip, std::size_t begin, std::size_t end) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // for the untextured triangles
  SDL_Texture* current = nullptr;
  const auto& vertices = list.Vertices();
  const auto& items = list.Items();
  for (std::size_t k = begin; k < end; ++k) {
    const DrawItem& item = items[k];
    SDL_Texture* texture = textureOf_[k];
    if (item.texture && !texture) continue;  // could not be uploaded (logged): draw nothing
    if (clip && list.Bounds(item, *clip).Empty()) continue;
    if (texture != current) {
      Flush(current);
      current = texture;
    }
    for (std::uint32_t i = item.firstVertex, last = item.firstVertex + item.vertexCount; i < last; ++i)
      batch_.push_back(ToSdl(vertices[i]));
  }
  Flush(current);
}

// An empty batch makes no call and is not counted. A failed call is logged and its vertices are
// dropped, so they do not leak into the next batch.
void DrawListRenderer::Flush(SDL_Texture* texture) {
  if (batch_.empty()) return;
  // No indices: the triangles are the vertices in order.
  if (SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0)
    Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
  ++batches_;
  batch_.clear();
}

void DrawListRenderer::DrawOnCpu(const DrawList& list, const std::vector<PixelRect>& changed) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  SDL_Surface* surface = WindowSurface(w, h);  // none: the frame picture
  if (!surface && !KeepFrame(w, h, SDL_TEXTUREACCESS_STREAMING)) return;
  PlacesToDraw(changed, PixelRect{0, 0, w, h});
  batches_ = 0;
  if (surface)
    DrawIntoWindowSurface(list, places_, *surface);
  else
    DrawIntoFramePicture(list, places_, w, h);
  frameFresh_ = false;
}

// SDL's software renderer draws into the window's surface, which keeps its pixels from frame to
// frame: the kept frame itself, when its pixels are bytes the rasteriser can write (red and blue
// either way round). None where the renderer has no window, or its pixels are of another kind.
SDL_Surface* DrawListRenderer::WindowSurface(int width, int height) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->w != width || surface->h != height || surface->format->BytesPerPixel != 4 ||
      surface->format->Gmask != 0xFF00u || surface->pitch % 4 != 0)
    return nullptr;
  const SDL_PixelFormat& f = *surface->format;
  if (!(f.Rmask == 0xFFu && f.Bmask == 0xFF0000u) && !(f.Rmask == 0xFF0000u && f.Bmask == 0xFFu)) return nullptr;
  if (surface != drawnSurface_) frameFresh_ = true;  // a new surface (a new size): nothing kept in it
  drawnSurface_ = surface;
  if (frame_) LetGo(frame_, frameWidth_, frameHeight_);
  return surface;
}

void DrawListRenderer::DrawIntoWindowSurface(const DrawList& list, const std::vector<PixelRect>& rects, SDL_Surface& surface) {
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) {
    Log::Error(std::string("render: cannot draw the window's surface: ") + SDL_GetError());
    return;
  }
  auto* pixels = static_cast<std::uint32_t*>(surface.pixels);
  const int pitch = surface.pitch / 4;
  const bool blueFirst = surface.format->Bmask == 0xFFu;
  for (const PixelRect& r : rects) {
    cpu_.Draw(list, pixels, surface.w, surface.h, pitch, r);
    if (blueFirst) SwapRedAndBlue(pixels, pitch, r);
    ++batches_;
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

// Each changed place is drawn whole into the frame picture, then copied out of it into the
// renderer's target, which keeps the rest of the frame.
void DrawListRenderer::DrawIntoFramePicture(const DrawList& list, const std::vector<PixelRect>& rects, int width, int height) {
  drawnSurface_ = nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("render: cannot draw the frame picture: ") + SDL_GetError());
    return;
  }
  for (const PixelRect& r : rects) cpu_.Draw(list, static_cast<std::uint32_t*>(pixels), width, height, pitch / 4, r);
  SDL_UnlockTexture(frame_);
  for (const PixelRect& r : rects) {
    const SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderCopy(renderer_, frame_, &area, &area);
    ++batches_;
  }
}

std::size_t DrawListRenderer::ForgetTextures() {
  std::size_t bytes = textures_.Bytes();
  textures_.Clear();
  bytes += LetGo(frame_, frameWidth_, frameHeight_);
  frameFresh_ = true;  // a lost context takes the back buffer's pixels too
  bytes += LetGo(base_, baseWidth_, baseHeight_);
  baseItems_ = 0;
  return bytes;
}

PixelRect DrawListRenderer::Output() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  return {0, 0, w, h};
}

void DrawListRenderer::Present() {
  const PixelRect output = Output();
  if (presenter_ && !output.Empty()) {
    std::vector<PixelRect> shown;
    for (const PixelRect& r : unshown_)
      if (!r.Clipped(output).Empty()) shown.push_back(r.Clipped(output));
    presenter_->Present(shown, output.y1);
  } else {
    SDL_RenderPresent(renderer_);
    if (presenter_) frameFresh_ = true;  // swapped: the back buffer holds nothing to keep
  }
  unshown_.clear();
}

Image DrawListRenderer::ReadPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error(std::string("render: cannot read the screen: ") + SDL_GetError());
    return {};
  }
  Image image(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
    Log::Error(std::string("render: cannot read the screen: ") + SDL_GetError());
    return {};
  }
  // RGBA32 puts alpha last in memory, at bytes 3, 7, 11 and so on.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
