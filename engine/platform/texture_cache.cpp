#include "engine/platform/texture_cache.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The images' own byte order, which GPU renderers take as it is: an upload makes no converted
// copy of the image first.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

SDL_Texture* TextureCache::Get(const Texture& texture) {
  auto [it, isNew] = entries_.try_emplace(texture.id);
  Entry& e = it->second;
  if (isNew) e.owner = texture.weak_from_this(), e.owned = !e.owner.expired();
  if (isNew || e.version != texture.version) {
    e.version = texture.version;
    if (!Upload(texture, e)) {
      Log::Error("render: cannot upload texture " + std::to_string(texture.id) + " (" + std::to_string(texture.image.width) +
                 "x" + std::to_string(texture.image.height) +
                 "): " + (texture.image.WellFormed() ? SDL_GetError() : "malformed image"));
    }
  }
  e.lastUsed = frame_;
  return e.texture;
}

bool TextureCache::Upload(const Texture& texture, Entry& e) {
  e.onlyCopy = false;
  const Image& img = texture.Pixels();
  if (!img.WellFormed()) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return false;
  }
  if (e.texture && (e.width != img.width || e.height != img.height)) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!e.texture) return false;
    e.width = img.width, e.height = img.height;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  if (SDL_UpdateTexture(e.texture, nullptr, img.pixels.data(), img.width * 4) != 0) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return false;
  }
  // The renderer's copy is the one drawn from: the image is made again when wanted.
  e.onlyCopy = texture.LetGoOfPixels() > 0;
  ++uploads_;
  return true;
}

void TextureCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    const bool gone = e.owned && e.owner.expired();
    if (!gone && (e.onlyCopy || frame_ - e.lastUsed <= kMaxIdleFrames)) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = entries_.erase(it);
  }
  ++frame_;
}

std::size_t TextureCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [id, e] : entries_)
    if (e.texture) bytes += static_cast<std::size_t>(e.width) * e.height * 4;
  return bytes;
}

void TextureCache::Clear() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace engine
