#pragma once
// One cell of the board. Its template has six children of its own; a block sitting on the cell is
// the seventh child, index 6.
#include "engine/core/component.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "game/board/cell_model.h"

namespace game {

class GridData;

class CellObj : public engine::Component {
 public:
  static constexpr std::size_t kOwnChildren = 6;

  CellModel Model;
  engine::Ref<GridData> _gridData;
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

 protected:
  void OnStart() override;
};

}  // namespace game
