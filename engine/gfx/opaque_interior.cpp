#include "engine/gfx/opaque_interior.h"

#include <vector>

namespace engine {
namespace {

bool Opaque(const Image& image, int x, int y) { return image.At(x, y)[3] == 255; }

}  // namespace

// Row by row, the height of the opaque run ending at each column, and the largest rectangle
// under that skyline (a stack of rising heights). A row all of whose runs go on into the next
// one ends no rectangle that the next row would not make larger: it is skipped.
RectI OpaqueInterior(const Image& image, const RectI& part) {
  RectI best{0, 0, 0, 0};
  if (!image.WellFormed() || part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > image.width ||
      part.y + part.h > image.height)
    return best;
  std::vector<int> height(static_cast<std::size_t>(part.w) + 1, 0);  // the last stays 0: it empties the stack
  std::vector<int> rising;
  long long bestArea = 0;
  for (int y = 0; y < part.h; ++y) {
    bool runsGoOn = y + 1 < part.h;
    for (int x = 0; x < part.w; ++x) {
      int& h = height[static_cast<std::size_t>(x)];
      h = Opaque(image, part.x + x, part.y + y) ? h + 1 : 0;
      if (h > 0 && runsGoOn) runsGoOn = Opaque(image, part.x + x, part.y + y + 1);
    }
    if (runsGoOn) continue;
    rising.clear();
    for (int x = 0; x <= part.w; ++x) {
      while (!rising.empty() && height[static_cast<std::size_t>(rising.back())] >= height[static_cast<std::size_t>(x)]) {
        const int h = height[static_cast<std::size_t>(rising.back())];
        rising.pop_back();
        const int left = rising.empty() ? 0 : rising.back() + 1;
        if (static_cast<long long>(h) * (x - left) > bestArea) {
          bestArea = static_cast<long long>(h) * (x - left);
          best = {left, y + 1 - h, x - left, h};
        }
      }
      rising.push_back(x);
    }
  }
  return best;
}

}  // namespace engine
