#pragma once
// The record of one cell.
#include <cstdint>

#include "engine/core/math.h"

namespace game {

struct CellModel {
  engine::Vec2 CellPossiton;  // (x, y) of the cell; array indices by truncation toward zero
  std::int32_t Id = 0;
  std::int32_t CellEffectType = 0;  // 0 and 10 accept blocks; any other kind refuses every piece
  std::int32_t CrashCount = 0;

  bool AcceptsBlocks() const { return CellEffectType == 0 || CellEffectType == 10; }
};

}  // namespace game
