#include "engine/gfx/packed_image.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kBlock = 32;

// What a byte of `row` at `i` is predicted to be from the same channel's neighbours: the pixel to
// its left plus the change from the one above-left to the one above (bytes wrap around).
std::uint8_t Predicted(const std::uint8_t* row, const std::uint8_t* above, std::size_t i) {
  return i < 4 ? above[i] : static_cast<std::uint8_t>(row[i - 4] + above[i] - above[i - 4]);
}

std::uint32_t Residue(std::uint8_t value, std::uint8_t predicted) {
  return Zigzag(static_cast<std::int8_t>(static_cast<std::uint8_t>(value - predicted)));
}

}  // namespace

// A malformed picture is kept as an empty one.
PackedImage::PackedImage(const Image& image)
    : width_(image.WellFormed() ? image.width : 0), height_(image.WellFormed() ? image.height : 0) {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  const std::vector<std::uint8_t> none(rowBytes, 0);  // above the top row
  std::uint32_t residues[kBlock];
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = image.At(0, y);
    const std::uint8_t* above = y > 0 ? image.At(0, y - 1) : none.data();
    for (std::size_t start = 0; start < rowBytes; start += kBlock) {
      const std::size_t n = std::min(kBlock, rowBytes - start);
      for (std::size_t k = 0; k < n; ++k) residues[k] = Residue(row[start + k], Predicted(row, above, start + k));
      residues_.Add({residues, n});
    }
  }
  residues_.ShrinkToFit();
}

Image PackedImage::Expand() const {
  Image image(width_, height_);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  const std::vector<std::uint8_t> none(rowBytes, 0);
  BitBlocks::Reader reader(residues_);
  std::uint32_t residues[kBlock];
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = image.At(0, y);
    const std::uint8_t* above = y > 0 ? image.At(0, y - 1) : none.data();
    for (std::size_t start = 0; start < rowBytes; start += kBlock) {
      const std::size_t n = std::min(kBlock, rowBytes - start);
      reader.Next(residues, n);
      for (std::size_t k = 0; k < n; ++k)
        row[start + k] = static_cast<std::uint8_t>(Predicted(row, above, start + k) + Unzigzag(residues[k]));
    }
  }
  return image;
}

}  // namespace engine
