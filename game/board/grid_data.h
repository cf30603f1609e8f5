#pragma once
// The board container: the cells and the blocks placed on them, as 8 x 8 arrays indexed [x][y].
// Every entry is a weak reference, so a destroyed block or cell reads as none.
#include <array>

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
};

}  // namespace game
