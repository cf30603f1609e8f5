/*
 * Looks up cell scripts and empties the block arrays; x and y must be 0..7.
 */
#include "game/board/grid_data.h"

#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"

namespace game {

CellObj* GridData::CheckCell(int x, int y) const { return CellScripts[x][y].Get(); }

void GridData::ResetBlock() {
  BlockScripts = {};
  BlockObjs = {};
}

}  // namespace game
