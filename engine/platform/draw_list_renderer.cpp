#include "engine/platform/draw_list_renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Vertex ToSdl(const Vertex& v) { return {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}}; }

}  // namespace

DrawListRenderer::Path DrawListRenderer::PathFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? Path::Cpu : Path::Geometry;
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, Path path)
    : renderer_(renderer), path_(path), textures_(renderer) {}

DrawListRenderer::~DrawListRenderer() {
  if (frame_) SDL_DestroyTexture(frame_);
}

void DrawListRenderer::Draw(const DrawList& list) {
  if (path_ == Path::Cpu)
    DrawOnCpu(list);
  else
    DrawGeometry(list);
  SDL_RenderFlush(renderer_);  // drawn now, not whenever SDL's command queue is next emptied
}

void DrawListRenderer::DrawGeometry(const DrawList& list) {
  const SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // for the untextured triangles

  batches_ = 0;
  SDL_Texture* current = nullptr;
  const auto& vertices = list.Vertices();
  for (const DrawItem& item : list.Items()) {
    SDL_Texture* texture = item.texture ? textures_.Get(*item.texture) : nullptr;
    if (item.texture && !texture) continue;  // could not be uploaded (logged): draw nothing
    if (texture != current) {
      Flush(current);
      current = texture;
    }
    for (std::uint32_t i = item.firstVertex, end = item.firstVertex + item.vertexCount; i < end; ++i)
      batch_.push_back(ToSdl(vertices[i]));
  }
  Flush(current);
  textures_.EndFrame();
}

void DrawListRenderer::Flush(SDL_Texture* texture) {
  if (batch_.empty()) return;
  // No indices: the triangles are the vertices in order.
  if (SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0)
    Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
  ++batches_;
  batch_.clear();
}

void DrawListRenderer::DrawOnCpu(const DrawList& list) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (!frame_ || frameWidth_ != w || frameHeight_ != h) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    frameWidth_ = w, frameHeight_ = h;
    if (!frame_) {
      Log::Error(std::string("render: cannot make the frame picture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("render: cannot draw the frame picture: ") + SDL_GetError());
    return;
  }
  cpu_.Draw(list, static_cast<std::uint32_t*>(pixels), w, h, pitch / 4);
  SDL_UnlockTexture(frame_);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  batches_ = 1;
}

std::size_t DrawListRenderer::ForgetTextures() {
  std::size_t bytes = textures_.Bytes();
  textures_.Clear();
  if (frame_) {
    bytes += static_cast<std::size_t>(frameWidth_) * frameHeight_ * 4;
    SDL_DestroyTexture(frame_);
  }
  frame_ = nullptr;
  return bytes;
}

void DrawListRenderer::Present() { SDL_RenderPresent(renderer_); }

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
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
