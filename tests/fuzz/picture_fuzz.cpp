// Cached and downloaded pictures come from the network: any bytes must decode without harm, to a
// picture within its bounds or to nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/png_codec.h"

namespace {

constexpr int kMaxSide = 256;  // small bounds keep each run quick; the bound check is what matters

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Image picture;
  if (!engine::DecodePng(std::span<const std::uint8_t>(data, size), picture, kMaxSide, kMaxSide)) {
    if (picture.width != 0 || !picture.pixels.empty()) __builtin_trap();  // refused: left as it was
    return 0;
  }
  if (picture.width < 1 || picture.height < 1 || picture.width > kMaxSide || picture.height > kMaxSide) __builtin_trap();
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) __builtin_trap();
  return 0;
}
