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

std::optional<EffectColor> EffectController::ByBlockColor(int color) const {
  if (color < 0 || color >= static_cast<int>(EffectByBlockColor.size())) return std::nullopt;
  return ByNumber(EffectByBlockColor[color]);
}

}  // namespace game
