#pragma once
// A picture kept compact: each byte as its difference from what its neighbours to the left and
// above predict, bit-packed in blocks (BitBlocks). Lossless; smooth art (glows, gradients, clear
// space) takes a third of its bytes or less, and expanding it costs a few copies' time.
#include "engine/core/bit_blocks.h"
#include "engine/gfx/image.h"

namespace engine {

class PackedImage {
 public:
  explicit PackedImage(const Image& image);

  Image Expand() const;
  std::size_t Bytes() const { return residues_.Bytes(); }

 private:
  int width_, height_;
  BitBlocks residues_;
};

}  // namespace engine
