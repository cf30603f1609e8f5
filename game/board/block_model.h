#pragma once
// The record of one block.
#include <cstdint>

#include "engine/core/math.h"

namespace game {

// A piece's blocks rest at this scale in the tray.
inline constexpr float kTrayBlockScale = 0.738f;

struct BlockModel {
  engine::Vec2 BlockPosition;  // (x, y) of the cell the block sits on
  std::int32_t BlockType = 0;
  std::int32_t BlockColor = 0;  // selects the sprite "kc_" + colour
  bool IsStar = false;          // the sprite is the colour's name + "_2"
  bool IsBomb = false;          // the block belongs to a piece turned into a bomb
};

}  // namespace game
