#pragma once
// The renderer's copies of engine textures: each Texture is uploaded once per (id, version); a
// copy not drawn for a while is freed, and so is the copy of a texture that is gone (a label drawn
// at a new size, say), at the end of the frame. A texture that can make its image again lets go of its
// pixels once uploaded; its copy here is then its only one and stays until Clear (such textures
// are the art, which lives as long as the process), so drawing it again never waits for its
// image to be made.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
 public:
  // Frames a texture may go undrawn before its copy is freed.
  static constexpr std::uint64_t kMaxIdleFrames = 600;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The renderer's copy, uploaded when new or of a newer version; none when it cannot be made
  // (logged once per version).
  SDL_Texture* Get(const Texture& texture);
  // Ends a drawn frame: frees the copies of textures that are gone, and those that have not been
  // used for kMaxIdleFrames frames (but for only copies).
  void EndFrame();
  // Frees every copy (the renderer lost them, or is going away); the images let go of are made
  // again when next drawn.
  void Clear();

  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const;  // of the copies held, 4 a pixel
  std::uint64_t Uploads() const { return uploads_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;  // none: the upload of this version failed
    std::uint32_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    bool onlyCopy = false;  // the texture let go of its pixels: not freed when idle
    // The texture's owners, where a shared pointer holds it: once they are gone, so is the copy.
    std::weak_ptr<const Texture> owner;
    bool owned = false;
  };
  bool Upload(const Texture& texture, Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace engine
