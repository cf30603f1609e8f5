/*
 * Turns a block's effect number into a copy of its table entry, so callers must handle an empty
 * optional.
 */
#include "game/flow/effect_controller.h"

namespace game {

std::optional<EffectColor> EffectController::ByNumber(int number) const {
  switch (number) {
    case 1: return lightBlue;
    case 2: return green;
    case 3: return orange;
    case 4: return violet;
    case 5: return darkBlue;
    case 6: return pink;
    case 7: return red;
    default: return std::nullopt;
  }
}

}  // namespace game
