#include "game/board/grid_data.h"

#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"

namespace game {

CellObj* GridData::CheckCell(int x, int y) const { return CellScripts[x][y].Get(); }

void GridData::ResetBlock() {
  BlockScripts = {};
  BlockObjs = {};
}

void GridData::MarkStale(int x, int y) {
  staleRows_ |= static_cast<std::uint8_t>(1u << y);
  staleColumns_ |= static_cast<std::uint8_t>(1u << x);
}

void GridData::MarkRestored(bool column, int index) {
  std::uint8_t& stale = column ? staleColumns_ : staleRows_;
  stale &= static_cast<std::uint8_t>(~(1u << index));
}

}  // namespace game
