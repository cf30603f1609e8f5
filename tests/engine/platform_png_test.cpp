/*
 * Checks the PNG encoder and decoder against each other and against damaged input. A generated
 * picture is encoded in memory, and the bytes are then decoded whole, cut short, altered or under
 * a size limit. A refused decode must return false and leave the output image as it was, which the
 * tests see by filling it beforehand or reading it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/png_codec.h"

using namespace engine;

namespace {

// Every channel differs from pixel to pixel, alpha included.
Image Pattern(int w, int h) {
  Image img(w, h);
  // The value wraps at 256: byte 40 gets 280 + 3 = 283, stored as 27. Without the i / 13 term the
  // bytes would repeat every 64 pixels.
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  return img;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndAlpha) {
  const Image original = Pattern(37, 21);
  const std::vector<std::uint8_t> png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  Image back;
  ASSERT_TRUE(DecodePng(png, back, 64, 64));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 21);
  EXPECT_EQ(back.pixels, original.pixels);
}

TEST(PngCodec, RefusesMalformedInputAndLeavesTheImageAlone) {
  const std::vector<std::uint8_t> png = EncodePng(Pattern(40, 40));
  // The cuts and the garbling below count on this length: half the file must reach past the 33
  // bytes of signature and header.
  ASSERT_GT(png.size(), 100u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> corrupt = png;
  for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;  // pixel data, CRCs now wrong
  // A PNG starts with 8 signature bytes and a 25-byte header chunk. A cut at 20 falls between
  // width and height, one at 33 right after the header.
  const Case cases[] = {
      {"empty", {}},
      {"signature only", {png.begin(), png.begin() + 8}},
      {"header cut", {png.begin(), png.begin() + 20}},
      {"cut after the header", {png.begin(), png.begin() + 33}},
      {"cut in the pixels", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
      {"garbled pixels", corrupt},
      {"not a png", std::vector<std::uint8_t>(200, 0x41)},
  };
  for (const Case& c : cases) {
    Image out = Pattern(2, 2);
    const auto before = out.pixels;
    LogCapture log;
    EXPECT_FALSE(DecodePng(c.bytes, out, 64, 64)) << c.name;
    EXPECT_EQ(out.width, 2) << c.name;
    EXPECT_EQ(out.pixels, before) << c.name;
    EXPECT_TRUE(log.Contains("png: ")) << c.name;
  }
}

TEST(PngCodec, RefusesPicturesLargerThanAllowedBeforeDecoding) {
  const std::vector<std::uint8_t> png = EncodePng(Pattern(40, 30));
  Image out;
  LogCapture log;
  EXPECT_FALSE(DecodePng(png, out, 39, 100));
  EXPECT_FALSE(DecodePng(png, out, 100, 29));
  // The message comes from the first call, where only the width is over; the second fails on
  // height alone.
  EXPECT_TRUE(log.Contains("40x30 is larger than 39x100"));
  EXPECT_TRUE(out.Empty());
  EXPECT_TRUE(DecodePng(png, out, 40, 30));  // exactly the limit is fine

  // A header claiming a huge picture is refused on the header alone.
  std::vector<std::uint8_t> bomb = png;
  // Width is stored big-endian in bytes 16 to 19, so this changes the top byte of 40 (0x28).
  bomb[16] = 0x7F;  // width 0x7F000028
  EXPECT_FALSE(DecodePng(bomb, out, 4096, 4096));
  EXPECT_EQ(out.width, 40);
}

TEST(PngCodec, AMalformedImageIsNotEncoded) {
  Image bad(4, 4);
  // A 4 x 4 RGBA image needs 64 bytes, so its size and its pixels now disagree.
  bad.pixels.resize(5);
  LogCapture log;
  EXPECT_TRUE(EncodePng(bad).empty());
  EXPECT_TRUE(EncodePng(Image()).empty());
  EXPECT_TRUE(log.Contains("png: cannot encode"));
}

}  // namespace
