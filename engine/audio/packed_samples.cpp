#include "engine/audio/packed_samples.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Steps of either sign as small unsigned numbers: 0, -1, 1, -2 ... -> 0, 1, 2, 3 ...
std::uint32_t Zigzag(std::int32_t step) { return (static_cast<std::uint32_t>(step) << 1) ^ static_cast<std::uint32_t>(step >> 31); }
std::int32_t Unzigzag(std::uint32_t z) { return static_cast<std::int32_t>(z >> 1) ^ -static_cast<std::int32_t>(z & 1); }

}  // namespace

PackedSamples::PackedSamples(std::span<const std::int16_t> samples) : count_(samples.size()) {
  std::uint64_t word = 0;
  int used = 0;  // bits of `word` filled
  std::int32_t previous = 0;
  for (std::size_t start = 0; start < samples.size(); start += kBlock) {
    const std::span<const std::int16_t> block = samples.subspan(start, std::min(kBlock, samples.size() - start));
    std::uint32_t largest = 0;
    for (std::int32_t p = previous; const std::int16_t s : block) largest = std::max(largest, Zigzag(s - p)), p = s;
    const int width = std::bit_width(largest);  // at most 17
    widths_.push_back(static_cast<std::uint8_t>(width));
    for (const std::int16_t s : block) {
      const std::uint64_t z = Zigzag(s - previous);
      previous = s;
      word |= z << used;
      used += width;
      if (used >= 64) {
        words_.push_back(word);
        used -= 64;
        word = used > 0 ? z >> (width - used) : 0;
      }
    }
  }
  if (used > 0) words_.push_back(word);
}

void PackedSamples::ExpandInto(std::int16_t* out) const {
  std::size_t next = 0;  // of words_
  int used = 0;          // bits of words_[next] read
  std::int32_t value = 0;
  for (std::size_t block = 0, start = 0; start < count_; ++block, start += kBlock) {
    const int width = widths_[block];
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    for (std::size_t i = start, end = std::min(count_, start + kBlock); i < end; ++i) {
      std::uint64_t z = 0;
      if (width > 0) {
        z = words_[next] >> used;
        if (used + width > 64) z |= words_[next + 1] << (64 - used);
        used += width;
        if (used >= 64) used -= 64, ++next;
      }
      value += Unzigzag(static_cast<std::uint32_t>(z & mask));
      out[i] = static_cast<std::int16_t>(value);
    }
  }
}

std::vector<std::int16_t> PackedSamples::Expand() const {
  std::vector<std::int16_t> out(count_);
  ExpandInto(out.data());
  return out;
}

}  // namespace engine
