#include "engine/core/random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps the draw uniform for any span.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  do v = engine_();
  while (v >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

float Random::Range(float min, float max) {
  // The top 53 bits fit a double exactly, so unit can reach both 0 and 1.
  const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
