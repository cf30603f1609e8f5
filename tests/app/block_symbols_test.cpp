// Colour-blind mode: without colour, every block colour still looks unlike every other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/art/block_art.h"
#include "engine/gfx/sprite.h"

namespace {

using app::art::BlockPicture;
using app::art::kBlockColourCount;

// Luma of each pixel the block covers (alpha above half), in 0..255; the same mask for every
// colour, the shape being the same.
std::vector<float> Grey(const engine::Image& img) {
  std::vector<float> out;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.At(x, y);
      if (p[3] > 127) out.push_back(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
    }
  return out;
}

float MeanAbsoluteDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return static_cast<float>(sum / static_cast<double>(a.size()) / 255.0);
}

TEST(BlockSymbols, EveryPairOfColoursDiffersByATenthInGrey) {
  for (const bool star : {false, true}) {
    std::vector<std::vector<float>> grey;
    for (int c = 0; c < kBlockColourCount; ++c) grey.push_back(Grey(BlockPicture(c, star, true)));
    for (int a = 0; a < kBlockColourCount; ++a)
      for (int b = a + 1; b < kBlockColourCount; ++b) {
        ASSERT_EQ(grey[a].size(), grey[b].size());
        EXPECT_GE(MeanAbsoluteDifference(grey[a], grey[b]), 0.10f)
            << "colours " << a << " and " << b << (star ? ", star form" : "");
      }
  }
}

TEST(BlockSymbols, RepaintingTheAtlasSwapsItsPixelsInPlaceAndBack) {
  const engine::SpriteAtlasPtr atlas = app::art::BuildBlockAtlas();
  const engine::SpritePtr block = atlas->Get("kc_3");
  const std::vector<std::uint8_t> plain = block->texture->image.pixels;
  const std::uint32_t version = block->texture->version;
  app::art::RepaintBlockAtlas(*atlas, true);
  EXPECT_EQ(atlas->Get("kc_3"), block) << "the same sprites: everything showing them changes";
  EXPECT_GT(block->texture->version, version) << "the renderer uploads it again";
  EXPECT_NE(block->texture->image.pixels, plain);
  EXPECT_TRUE(block->texture->remake().pixels == block->texture->image.pixels) << "made again with the symbols";
  app::art::RepaintBlockAtlas(*atlas, false);
  EXPECT_EQ(block->texture->image.pixels, plain);
}

}  // namespace
