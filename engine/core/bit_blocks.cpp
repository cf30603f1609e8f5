#include "engine/core/bit_blocks.h"

#include <algorithm>
#include <bit>

namespace engine {

void BitBlocks::Add(std::span<const std::uint32_t> block) {
  std::uint32_t largest = 0;
  for (const std::uint32_t n : block) largest = std::max(largest, n);
  const int width = std::bit_width(largest);
  widths_.push_back(static_cast<std::uint8_t>(width));
  if (width == 0) return;
  for (const std::uint64_t n : block) {
    if (used_ == 0) words_.push_back(0);
    words_.back() |= n << used_;
    used_ += width;
    if (used_ >= 64) {
      used_ -= 64;
      if (used_ > 0) words_.push_back(n >> (width - used_));  // the bits that did not fit
    }
  }
}

void BitBlocks::ShrinkToFit() {
  widths_.shrink_to_fit();
  words_.shrink_to_fit();
}

void BitBlocks::Reader::Next(std::uint32_t* out, std::size_t count) {
  const int width = blocks_.widths_[block_++];
  if (width == 0) {
    std::fill(out, out + count, 0u);
    return;
  }
  const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
  const std::uint64_t* words = blocks_.words_.data();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t n = words[word_] >> used_;
    if (used_ + width > 64) n |= words[word_ + 1] << (64 - used_);
    out[i] = static_cast<std::uint32_t>(n & mask);
    used_ += width;
    if (used_ >= 64) used_ -= 64, ++word_;
  }
}

}  // namespace engine
