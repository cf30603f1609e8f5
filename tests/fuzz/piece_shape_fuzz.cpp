// Piece templates are shipped data, but a damaged install must not crash the game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/piece_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::PieceShape shape;
  std::string error;
  if (game::ParsePieceShape(std::string(reinterpret_cast<const char*>(data), size), shape, error)) {
    for (const auto& b : shape.blocks)
      if (b.x < 0 || b.x > 7 || b.y < 0 || b.y > 7 || b.color < 0 || b.color > 9) __builtin_trap();
  }
  return 0;
}
