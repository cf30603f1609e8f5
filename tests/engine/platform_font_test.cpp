#include <gtest/gtest.h>

#include "engine/platform/ttf_font_rasterizer.h"

using namespace engine;

namespace {

// Starts at byte 3 and steps by 4, so it adds up only the alpha of RGBA pixels; more ink gives a
// larger sum.
int Coverage(const Image& img) {
  int sum = 0;
  for (std::size_t i = 3; i < img.pixels.size(); i += 4) sum += img.pixels[i];
  return sum;
}

bool AllWhite(const Image& img) {
  for (std::size_t i = 0; i < img.pixels.size(); i += 4)
    if (img.pixels[i + 3] > 0 && (img.pixels[i] != 255 || img.pixels[i + 1] != 255 || img.pixels[i + 2] != 255)) return false;
  return true;
}

// No window and no SDL video: the art generator draws digits before either exists.
TEST(TtfFontRasterizer, RendersWhiteTextALineTallWithoutAWindow) {
  TtfFontRasterizer fonts;
  ASSERT_TRUE(fonts.Ready());
  for (int px : {12, 40, 96}) {
    const Image digit = fonts.Render("8", px, false);
    EXPECT_NEAR(digit.height, px, 1) << px;  // not every height has a point size
    EXPECT_GT(digit.width, px / 3) << px;
    EXPECT_GT(Coverage(digit), 0) << px;
    EXPECT_TRUE(AllWhite(digit)) << px;
  }
  const Image two = fonts.Render("12\n345", 40, false);
  // A newline starts a second line of equal height, and the width is that of the widest line, here
  // "345".
  EXPECT_EQ(two.height, 2 * fonts.Render("12", 40, false).height);
  EXPECT_EQ(two.width, fonts.Render("345", 40, false).width);
}

TEST(TtfFontRasterizer, BoldIsHeavierThanRegular) {
  TtfFontRasterizer fonts;
  ASSERT_TRUE(fonts.Ready());
  EXPECT_GT(Coverage(fonts.Render("Score 1280", 32, true)), Coverage(fonts.Render("Score 1280", 32, false)));
}

TEST(TtfFontRasterizer, NothingToDrawGivesAnEmptyImage) {
  TtfFontRasterizer fonts;
  EXPECT_TRUE(fonts.Render("", 20, false).Empty());
  EXPECT_TRUE(fonts.Render("x", 0, false).Empty());
  EXPECT_TRUE(fonts.Render("x", -5, true).Empty());
  EXPECT_NEAR(fonts.Render("x", 5000, false).height, TtfFontRasterizer::kMaxPixelHeight, 1);  // capped
}

TEST(TtfFontRasterizer, FindsTheFontsInTheSystemFolders) {
  EXPECT_NE(TtfFontRasterizer::FindFont("DejaVuSans-Bold.ttf"), "");
  // A font that is not found gives an empty path, not an error.
  EXPECT_EQ(TtfFontRasterizer::FindFont("NoSuchFont-Regular.ttf"), "");
}

}  // namespace
