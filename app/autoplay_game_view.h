#pragma once
// What the bot reads of the running game: the board and the tray as the bot's model, where slots
// and cells are in the world, and whether the game is at rest between moves. The game's objects
// are looked up again whenever a scene load has replaced them.
#include <vector>

#include "app/autoplay_choice.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace game {
class BlockMoveController;
class BlockSpawner;
class GridData;
class ScoreManager;
}  // namespace game

namespace app {

class GameView {
 public:
  explicit GameView(engine::World& world) : world_(world) {}

  // False while the game screen is not (yet) there.
  bool Bind();

  // The board is built, input is open, no piece is held, no line is clearing, the tray holds a
  // piece and the score shows every point counted so far.
  bool AtRest() const;
  // Every cell of the board is there: a new board is built in a wave, also without a scene load.
  bool BoardBuilt() const;
  bool Tutorial() const;
  BoardModel Board() const;
  // The pieces resting in their slots that the bot can play (not those offered as a bomb).
  std::vector<TrayPiece> Tray() const;
  int Score() const;

  engine::Node* PieceIn(int slot) const;
  engine::Node* SlotParent(int slot) const;  // where a slot's piece rests
  bool Holds(const engine::Node* piece) const;
  engine::Vec3 SlotWorld(int slot) const;
  engine::Vec3 CellWorld(int x, int y) const;

 private:
  engine::World& world_;
  engine::Ref<game::GridData> grid_;
  engine::Ref<game::BlockSpawner> spawner_;
  engine::Ref<game::BlockMoveController> drag_;
  engine::Ref<game::ScoreManager> score_;
};

}  // namespace app
