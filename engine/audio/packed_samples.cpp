#include "engine/audio/packed_samples.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t kBlock = 32;
}

PackedSamples::PackedSamples(std::span<const std::int16_t> samples) : count_(samples.size()) {
  std::uint32_t steps[kBlock];
  std::int32_t previous = 0;
  for (std::size_t start = 0; start < samples.size(); start += kBlock) {
    const std::size_t n = std::min(kBlock, samples.size() - start);
    for (std::size_t i = 0; i < n; ++i) steps[i] = Zigzag(samples[start + i] - previous), previous = samples[start + i];
    steps_.Add({steps, n});
  }
  steps_.ShrinkToFit();
}

void PackedSamples::ExpandInto(std::int16_t* out) const {
  BitBlocks::Reader reader(steps_);
  std::uint32_t steps[kBlock];
  std::int32_t value = 0;
  for (std::size_t start = 0; start < count_; start += kBlock) {
    const std::size_t n = std::min(kBlock, count_ - start);
    reader.Next(steps, n);
    for (std::size_t i = 0; i < n; ++i) out[start + i] = static_cast<std::int16_t>(value += Unzigzag(steps[i]));
  }
}

std::vector<std::int16_t> PackedSamples::Expand() const {
  std::vector<std::int16_t> out(count_);
  ExpandInto(out.data());
  return out;
}

}  // namespace engine
