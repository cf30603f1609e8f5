#include "game/board/cell_obj.h"

#include "engine/core/world.h"
#include "game/board/grid_data.h"

namespace game {

void CellObj::OnStart() { _gridData = world().FindObject<GridData>(); }

void CellObj::CreateCell(int x, int y) { Model.CellPossiton = {static_cast<float>(x), static_cast<float>(y)}; }

void CellObj::ShowHelp(bool active) {
  if (_helpObj) _helpObj->SetActive(active);
}

void CellObj::ResetCell() {
  CrashY = HintActive = CheckX = CheckY = CrashX = false;
  if (_crashEffect) _crashEffect->SetActive(false);
}

}  // namespace game
