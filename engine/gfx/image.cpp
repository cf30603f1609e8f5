#include "engine/gfx/image.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(Image img) : image(std::move(img)), id(g_nextTextureId++) {}

const Image& Texture::Pixels() const {
  if (!PixelsLetGo()) return image;
  Image again = remake();
  if (again.width != image.width || again.height != image.height || !again.WellFormed()) {
    Log::Error("texture " + std::to_string(id) + ": made again as " + std::to_string(again.width) + "x" +
               std::to_string(again.height) + ", not " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               "; it is not drawn");
    return image;
  }
  image = std::move(again);
  return image;
}

std::size_t Texture::LetGoOfPixels() const {
  if (!remake || !image.WellFormed()) return 0;
  const std::size_t bytes = image.pixels.size();
  std::vector<std::uint8_t>().swap(image.pixels);  // `= {}` would keep the capacity
  return bytes;
}

TexturePtr MakeTexture(Image image) { return std::make_shared<Texture>(std::move(image)); }

}  // namespace engine
