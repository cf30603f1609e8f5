#pragma once
// 16-bit samples kept compact: the steps from one sample to the next, bit-packed in blocks
// (BitBlocks). Lossless, and expanding costs little more than a copy, so a sound can be kept this
// way and expanded when it is played.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bit_blocks.h"

namespace engine {

class PackedSamples {
 public:
  PackedSamples() = default;
  explicit PackedSamples(std::span<const std::int16_t> samples);

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::size_t Bytes() const { return steps_.Bytes(); }
  // Writes the Count() samples to `out`, exactly as they were packed.
  void ExpandInto(std::int16_t* out) const;
  std::vector<std::int16_t> Expand() const;

 private:
  std::size_t count_ = 0;
  BitBlocks steps_;
};

}  // namespace engine
