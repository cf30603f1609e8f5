#pragma once
// The one seedable random source. Integer ranges are half-open: Range(0, 3) gives 0, 1 or 2.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // min inclusive, max exclusive; returns min when the range is empty.
  int Range(int min, int max);
  // min and max inclusive.
  float Range(float min, float max);
  // 0..1 inclusive.
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
