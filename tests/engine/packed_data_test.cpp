#include "engine/audio/packed_samples.h"
#include "engine/core/bit_blocks.h"
#include "engine/gfx/packed_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using engine::BitBlocks;
using engine::Image;
using engine::PackedImage;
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

// Blocks of every width, 0 to 32 bits, read back in turn across word edges.
TEST(BitBlocks, ReadsBackEveryBlockOfEveryWidth) {
  BitBlocks blocks;
  std::vector<std::vector<std::uint32_t>> added;
  for (int width = 0; width <= 32; ++width) {
    const std::uint32_t top = width == 0 ? 0 : static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1);
    added.push_back({top, top / 3, 0, top, top / 2 + 1});
    blocks.Add(added.back());
  }
  BitBlocks::Reader reader(blocks);
  for (const auto& block : added) {
    std::vector<std::uint32_t> read(block.size());
    reader.Next(read.data(), read.size());
    EXPECT_EQ(read, block);
  }
}

Image Picture(int w, int h, bool noisy) {
  Image img(w, h);
  std::mt19937 random(9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.At(x, y);
      const float glow = std::exp(-((x - w / 2.f) * (x - w / 2.f) + (y - h / 2.f) * (y - h / 2.f)) / (w * h / 8.f));
      p[0] = static_cast<std::uint8_t>(noisy ? random() : 255), p[1] = static_cast<std::uint8_t>(200 * glow);
      p[2] = static_cast<std::uint8_t>(x * 255 / w), p[3] = static_cast<std::uint8_t>(noisy ? random() : 255 * glow);
    }
  return img;
}

TEST(PackedImage, ExpandsToExactlyThePicturePacked) {
  const struct {
    const char* name;
    Image image;
  } cases[] = {{"one pixel", Picture(1, 1, false)}, {"odd sizes", Picture(37, 5, false)}, {"noise", Picture(40, 30, true)},
               {"clear", Image(64, 64)}, {"glow", Picture(128, 96, false)}};
  for (const auto& c : cases) {
    const Image again = PackedImage(c.image).Expand();
    EXPECT_EQ(again.width, c.image.width) << c.name;
    EXPECT_EQ(again.height, c.image.height) << c.name;
    EXPECT_TRUE(again.pixels == c.image.pixels) << c.name;
  }
  Image malformed(4, 4);
  malformed.pixels.resize(7);
  EXPECT_TRUE(PackedImage(malformed).Expand().Empty());
  EXPECT_LT(PackedImage(Picture(128, 96, false)).Bytes(), 128u * 96 * 4 / 3);
}

}  // namespace
