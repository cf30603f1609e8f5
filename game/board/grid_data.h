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

  // Cell (x, y) is bit x * 8 + y of a board mask: in bit order the cells come column by column.
  static constexpr std::uint64_t CellBit(int x, int y) { return std::uint64_t{1} << (x * kBoardSize + y); }
  // The cells whose hint, line marks or hint sprite may be shown: set where a hint is shown,
  // cleared where one is hidden or found hidden. A new board knows none hidden.
  std::uint64_t HintsMaybeShown() const { return hintsMaybeShown_; }
  void MarkHintShown(int x, int y) { hintsMaybeShown_ |= CellBit(x, y); }
  void MarkHintHidden(int x, int y) { hintsMaybeShown_ &= ~CellBit(x, y); }

 private:
  static_assert(kBoardSize <= 8, "a line's bit in one byte, a cell's in 64 bits");
  std::uint8_t staleRows_ = 0xFF, staleColumns_ = 0xFF;
  std::uint64_t hintsMaybeShown_ = ~std::uint64_t{0};
};

}  // namespace game
