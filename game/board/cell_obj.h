#pragma once
// One cell of the board. Its template has six children of its own; a block sitting on the cell is
// the seventh child, index 6.
#include <utility>

#include "engine/core/component.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "game/board/block_model.h"
#include "game/board/cell_model.h"

namespace game {

class BlockObj;
class GridData;
class GridManager;

class CellObj : public engine::Component {
 public:
  static constexpr std::size_t kOwnChildren = 6;

  CellModel Model;
  engine::Ref<GridData> _gridData;
  engine::Ref<GridManager> _gridManager;   // the builder that made the cell holds the star template
  engine::Ref<engine::Node> _crashEffect;  // clear effect: particles, a second system on child 0
  engine::Ref<engine::SpriteRenderer> _hintSprite;
  engine::Ref<engine::Node> _helpObj;
  engine::Color Color;
  engine::Material _material;
  bool HintActive = false;
  bool CheckX = false;
  bool CheckY = false;
  bool CrashX = false;
  bool CrashY = false;

  void CreateCell(int x, int y);
  void ShowHelp(bool active);
  void ResetCell();

  // Play: the hint and line preview while a piece is dragged, the clearing when it is dropped.
  void ShowHint(BlockObj* block);
  void HideHint(engine::Node* block);
  // HideHint in its parts: the cell's own hint, then the sprites of its row or column; the board
  // notes which lines a preview or a block put down has left to restore.
  void ClearHint(engine::Node* block);
  void RestoreLine(bool column);
  void CheckblockInCell(BlockObj* block);
  void CrashBblok(bool isbomb);
  engine::Routine CrashLeft(int index);   // column, upwards
  engine::Routine CrashRight(int index);  // column, downwards
  engine::Routine CrashUp(int index);     // row, rightwards
  engine::Routine CrashDown(int index);   // row, leftwards
  void PlayEffect(int x, int y);
  void PlayEffect(int x, int y, const engine::Material& material, engine::Color color);

  static constexpr double kSweepStep = 0.075;
  static constexpr float kDraggedScale = 0.65f;
  static constexpr float kCompletingScale = kTrayBlockScale;  // a held piece that would clear a line

  // The cell's board indices.
  int X() const { return static_cast<int>(Model.CellPossiton.x); }
  int Y() const { return static_cast<int>(Model.CellPossiton.y); }

 private:
  // Cell i of this cell's column, or of its row.
  std::pair<int, int> LineCell(bool column, int i) const { return column ? std::pair{X(), i} : std::pair{i, Y()}; }
  BlockObj* BlockOnCell(int x, int y) const;
  bool LineComplete(bool column) const;
  void PreviewLine(bool column, BlockObj* dragged);
  void Preview(int x, int y, BlockObj& onCell, const engine::SpritePtr& sprite);
  void FreeLine(bool column);
  void LaunchStar(engine::Vec3 at);
  engine::Routine Sweep(bool column, int index, int step);

  static inline bool starTemplateMissingLogged_ = false;
};

}  // namespace game
