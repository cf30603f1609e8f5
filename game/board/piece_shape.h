#pragma once
// A piece template as data: its name, bomb state and blocks (offset, colour, effect number, whether
// the block can carry a star and whether it always does). The scene turns shapes into templates.
#include <string>
#include <vector>

#include "game/board/block_controller.h"

namespace game {

struct PieceBlock {
  int x = 0, y = 0;     // offsets from the piece's origin, 0 or more
  int color = 0;        // 0..9
  int effect = 0;       // 1..7, 0 for none
  bool star = false;    // can carry a star
  bool isStar = false;  // always carries one
};

struct PieceShape {
  std::string name;
  BombState bombState = BombState::None;
  std::vector<PieceBlock> blocks;

  // Centre of the blocks' bounding box, so a piece can sit centred on its origin's place.
  float CentreX() const;
  float CentreY() const;
};

// False (with the reason in error) for anything that is not a sound piece: no blocks, an offset
// outside 0..7, two blocks on one cell, a colour outside 0..9, an effect outside 0..7.
bool ParsePieceShape(const std::string& text, PieceShape& out, std::string& error);

}  // namespace game
