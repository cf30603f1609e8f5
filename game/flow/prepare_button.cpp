/*
 * Switches the slot's gift badge, doing nothing when none is assigned.
 */
#include "game/flow/prepare_button.h"

namespace game::UI {

void PrepareButton::ShowGiftImg(bool active) {
  if (obj) obj->SetActive(active);
}

}  // namespace game::UI
