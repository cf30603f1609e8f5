#pragma once
// 16-bit samples kept compact: each block of samples holds the steps from one sample to the next,
// in as few bits as the block's largest step needs. Lossless, and expanding costs little more
// than a copy, so a sound can be kept this way and expanded when it is played.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class PackedSamples {
 public:
  PackedSamples() = default;
  explicit PackedSamples(std::span<const std::int16_t> samples);

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::size_t Bytes() const { return widths_.size() + words_.size() * sizeof(std::uint64_t); }
  // Writes the Count() samples to `out`, exactly as they were packed.
  void ExpandInto(std::int16_t* out) const;
  std::vector<std::int16_t> Expand() const;

 private:
  static constexpr std::size_t kBlock = 32;
  std::size_t count_ = 0;
  std::vector<std::uint8_t> widths_;  // bits a step, per block
  std::vector<std::uint64_t> words_;  // the steps, zigzagged, lowest bits first
};

}  // namespace engine
