#include "app/art/launcher_icon_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using app::art::LauncherIconFile;

const std::map<std::string, engine::Image>& Files() {
  static const std::map<std::string, engine::Image> files = [] {
    std::map<std::string, engine::Image> byPath;
    for (LauncherIconFile& f : app::art::LauncherIconFiles()) byPath.emplace(f.path, std::move(f.image));
    return byPath;
  }();
  return files;
}

const engine::Image& File(const std::string& density, const std::string& name) {
  return Files().at("mipmap-" + density + "/" + name + ".png");
}

int Alpha(const engine::Image& img, float fx, float fy) {
  return img.At(static_cast<int>(fx * (img.width - 1)), static_cast<int>(fy * (img.height - 1)))[3];
}

// Mean of one channel over the picture, weighted by coverage (0..255).
double MeanChannel(const engine::Image& img, int channel) {
  double sum = 0, weight = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.At(x, y);
      sum += p[channel] * p[3] / 255.0, weight += p[3] / 255.0;
    }
  return weight > 0 ? sum / weight : 0;
}

TEST(LauncherIconArt, EveryDensityHasEachFileAtItsSize) {
  const struct {
    const char* density;
    int legacy, layer;
  } densities[] = {{"mdpi", 48, 108}, {"hdpi", 72, 162}, {"xhdpi", 96, 216}, {"xxhdpi", 144, 324}, {"xxxhdpi", 192, 432}};
  EXPECT_EQ(Files().size(), 5u * 5u);
  for (const auto& d : densities) {
    SCOPED_TRACE(d.density);
    for (const char* name : {"ic_launcher", "ic_launcher_round"}) {
      EXPECT_EQ(File(d.density, name).width, d.legacy);
      EXPECT_EQ(File(d.density, name).height, d.legacy);
      EXPECT_TRUE(File(d.density, name).WellFormed());
    }
    for (const char* name : {"ic_launcher_foreground", "ic_launcher_background", "ic_launcher_monochrome"}) {
      EXPECT_EQ(File(d.density, name).width, d.layer);
      EXPECT_EQ(File(d.density, name).height, d.layer);
    }
  }
}

TEST(LauncherIconArt, LegacyIconsAreCutToTheirShapes) {
  const engine::Image& square = File("xxxhdpi", "ic_launcher");
  const engine::Image& round = File("xxxhdpi", "ic_launcher_round");
  EXPECT_EQ(Alpha(square, 0, 0), 0);
  EXPECT_EQ(Alpha(square, 0.5f, 0.5f), 255);
  EXPECT_EQ(Alpha(square, 0.5f, 0.03f), 255) << "the rounded square reaches nearly to the edge";
  EXPECT_EQ(Alpha(round, 0.15f, 0.15f), 0) << "outside the circle";
  EXPECT_EQ(Alpha(round, 0.5f, 0.03f), 255);
}

// A launcher may cut the adaptive icon to a circle of 66 dp: the blocks (coloured, or the themed
// icon's shapes) must sit inside it, on an opaque background.
TEST(LauncherIconArt, AdaptiveLayersKeepTheBlocksInTheSafeZone) {
  const engine::Image& bg = File("xxxhdpi", "ic_launcher_background");
  for (int y = 0; y < bg.height; ++y)
    for (int x = 0; x < bg.width; ++x) ASSERT_EQ(bg.At(x, y)[3], 255) << x << "," << y;
  for (const char* name : {"ic_launcher_foreground", "ic_launcher_monochrome"}) {
    SCOPED_TRACE(name);
    const engine::Image& layer = File("xxxhdpi", name);
    const float safeRadius = 33.f / 108 * layer.width;
    int outsideCovered = 0;
    for (int y = 0; y < layer.height; ++y)
      for (int x = 0; x < layer.width; ++x)
        if (std::hypot(x + 0.5f - layer.width / 2.f, y + 0.5f - layer.height / 2.f) > safeRadius && layer.At(x, y)[3] > 128)
          ++outsideCovered;
    EXPECT_EQ(outsideCovered, 0);
    EXPECT_EQ(Alpha(layer, 0.4f, 0.4f), 255) << "a block's middle";
    EXPECT_EQ(Alpha(layer, 0.02f, 0.02f), 0);
  }
}

// The themed icon is a white shape; the star block shows its star as a hole.
TEST(LauncherIconArt, TheMonochromeLayerIsWhiteWithTheStarCutOut) {
  const engine::Image& mono = File("xxxhdpi", "ic_launcher_monochrome");
  const std::uint8_t* block = mono.At(static_cast<int>(0.4f * mono.width), static_cast<int>(0.4f * mono.height));
  EXPECT_EQ(block[0], 255);
  EXPECT_EQ(block[1], 255);
  EXPECT_EQ(block[2], 255);
  EXPECT_EQ(Alpha(mono, 0.6f, 0.6f), 0) << "the star of the lower right block";
}

// Shrinking averages coverage-weighted colour: the smallest icon keeps the colours of the largest
// (no dark fringes, no lost hue).
TEST(LauncherIconArt, SmallDensitiesKeepTheColoursOfLargeOnes) {
  for (const char* name : {"ic_launcher", "ic_launcher_foreground"})
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(MeanChannel(File("mdpi", name), channel), MeanChannel(File("xxxhdpi", name), channel), 3.0)
          << name << " channel " << channel;
}

}  // namespace
