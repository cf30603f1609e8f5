#include "engine/gfx/opaque_interior.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// An image of `w` x `h`, wholly transparent but for the opaque rectangles given.
Image WithOpaque(int w, int h, std::initializer_list<RectI> opaque) {
  Image img(w, h);
  for (const RectI& r : opaque)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) img.At(x, y)[3] = 255;
  return img;
}

bool Same(const RectI& a, const RectI& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(OpaqueInterior, IsTheLargestWhollyOpaqueRectangleOfThePart) {
  Image almost = WithOpaque(8, 8, {{0, 0, 8, 8}});
  almost.At(3, 2)[3] = 254;
  struct Case {
    const char* name;
    Image image;
    RectI part, expected;
  };
  const Case cases[] = {
      {"all opaque", WithOpaque(6, 4, {{0, 0, 6, 4}}), {0, 0, 6, 4}, {0, 0, 6, 4}},
      {"transparent", WithOpaque(6, 4, {}), {0, 0, 6, 4}, {0, 0, 0, 0}},
      {"a frame round it", WithOpaque(10, 10, {{2, 3, 5, 4}}), {0, 0, 10, 10}, {2, 3, 5, 4}},
      {"the larger arm of a cross", WithOpaque(10, 10, {{4, 0, 2, 10}, {0, 4, 10, 3}}), {0, 0, 10, 10}, {0, 4, 10, 3}},
      {"one pixel not quite opaque", std::move(almost), {0, 0, 8, 8}, {0, 3, 8, 5}},
      {"a part of an atlas, from its corner", WithOpaque(20, 20, {{0, 0, 20, 20}}), {5, 6, 4, 3}, {0, 0, 4, 3}},
      {"a part outside the image", WithOpaque(4, 4, {{0, 0, 4, 4}}), {2, 2, 4, 4}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const RectI got = OpaqueInterior(c.image, c.part);
    EXPECT_TRUE(Same(got, c.expected)) << c.name << ": " << got.x << ", " << got.y << ", " << got.w << " x " << got.h;
  }
}

}  // namespace
