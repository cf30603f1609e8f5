/*
 * Numbers textures as they are built from images, with an atomic counter starting at 1.
 */
#include "engine/gfx/image.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(Image img) : image(std::move(img)), id(g_nextTextureId++) {}

TexturePtr MakeTexture(Image image) { return std::make_shared<Texture>(std::move(image)); }

}  // namespace engine
