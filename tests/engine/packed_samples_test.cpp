#include "engine/audio/packed_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using engine::PackedSamples;

namespace {

std::vector<std::int16_t> Ramp(std::size_t n, int step) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(static_cast<int>(i) * step % 30000);
  return s;
}

// A decaying tone: the kind of sound the game keeps compact.
std::vector<std::int16_t> Decay(std::size_t n) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(std::lround(20000 * std::exp(-i / 4000.0) * std::sin(i * 0.07)));
  return s;
}

std::vector<std::int16_t> Noise(std::size_t n) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> any(-32768, 32767);
  std::vector<std::int16_t> s(n);
  for (auto& v : s) v = static_cast<std::int16_t>(any(random));
  return s;
}

// Every sample comes back as it went in: block edges, silence (no bits a step), the widest steps
// (from one extreme to the other) and a lone sample.
TEST(PackedSamples, ExpandsToExactlyWhatWasPacked) {
  const struct {
    const char* name;
    std::vector<std::int16_t> samples;
  } cases[] = {
      {"empty", {}},
      {"one", {-7}},
      {"silence", std::vector<std::int16_t>(100, 0)},
      {"constant", std::vector<std::int16_t>(65, 1234)},
      {"extremes", {32767, -32768, 32767, -32768, 0, -32768, 32767}},
      {"ramp over block edges", Ramp(97, 311)},
      {"decay", Decay(20000)},
      {"noise", Noise(5000)},
  };
  for (const auto& c : cases) {
    const PackedSamples packed(c.samples);
    EXPECT_EQ(packed.Count(), c.samples.size()) << c.name;
    EXPECT_EQ(packed.Expand(), c.samples) << c.name;
  }
}

TEST(PackedSamples, ASoundThatDiesAwayTakesUnderHalfItsBytes) {
  const std::vector<std::int16_t> tone = Decay(48000);
  EXPECT_LT(PackedSamples(tone).Bytes(), tone.size() * sizeof(std::int16_t) / 2);
  EXPECT_EQ(PackedSamples(std::vector<std::int16_t>(4800, 0)).Bytes(), 4800u / 32);  // one width a block
}

}  // namespace
