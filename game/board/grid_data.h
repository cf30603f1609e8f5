#pragma once
// The board container: the cells and the blocks placed on them, as 8 x 8 arrays indexed [x][y].
// Every entry is a weak reference, so a destroyed block or cell reads as none.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/node.h"
#include "game/board/data_js.h"

namespace game {

class CellObj;
class BlockObj;

template <class T>
using Board8 = std::array<std::array<T, kBoardSize>, kBoardSize>;

class GridData : public engine::Component {
 public:
  Board8<engine::Ref<CellObj>> CellScripts;
  Board8<engine::Ref<engine::Node>> CellObjs;
  Board8<engine::Ref<BlockObj>> BlockScripts;
  Board8<engine::Ref<engine::Node>> BlockObjs;
  engine::SpriteAtlasPtr BlockAtlas;
  engine::Ref<engine::Node> fill;

  CellObj* CheckCell(int x, int y) const;
  // Empties the block arrays; the cells stay.
  void ResetBlock();

  // Rows and columns where a block on a cell may show another sprite than its own: a line preview
  // or a block that came onto the board since the line was last restored. Restoring the others
  // would change nothing.
  bool LineStale(bool column, int index) const { return (column ? staleColumns_ : staleRows_) >> index & 1; }
  void MarkStale(int x, int y);
  void MarkRestored(bool column, int index);

 private:
  static_assert(kBoardSize <= 8, "a line's bit in one byte");
  std::uint8_t staleRows_ = 0xFF, staleColumns_ = 0xFF;
};

}  // namespace game
