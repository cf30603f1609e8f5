#pragma once
// PNG pictures in memory (screenshots, the picture cache), through SDL_image.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/image.h"

namespace engine {

// Empty when the image cannot be encoded (logged).
std::vector<std::uint8_t> EncodePng(const Image& image);

// Decodes a PNG no larger than maxWidth x maxHeight into RGBA. A malformed or oversized picture
// is refused before its pixels are decoded, with a log line; `out` is then left as it was.
bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, int maxWidth, int maxHeight);

// Encodes and writes the file whole (see Files); false on failure (logged).
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
