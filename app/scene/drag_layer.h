#pragma once
// The drag layer and the drag controller of the game screen. The layer sits in the board's frame,
// so a held piece has the board's cell spacing and follows the layout; it draws the held piece
// above everything on the board and in the tray, and keeps the controller's nearness tolerance
// just under half the cell spacing on every screen shape.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/sprite_renderer.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace game {
class BlockMoveController;
}  // namespace game

namespace app {

class DragLayer : public engine::Component {
 public:
  // A block is near at most one cell: the tolerance stays under half the spacing of two cells.
  static constexpr float kToleranceOfSpacing = 0.49f;

  engine::Ref<game::BlockMoveController> controller;

 protected:
  void OnFrame() override;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> raised_;
  std::vector<engine::Ref<engine::SpriteRenderer>> held_;  // what the layer held at the last walk
  std::uint64_t treeSeen_ = ~std::uint64_t{0};             // the tree version of that walk
};

// The drag layer in `board` (the board's frame: cell (x, y) at local (x, y)) and the controller
// under `root`; the game's wiring binds the slots and the game controller to it.
game::BlockMoveController* MakeDragLayer(engine::World& w, engine::Node* root, engine::Node* board);

}  // namespace app
