#pragma once
// The scene's table of effect colours; a block takes its entry by effect number 1 to 7, and a
// block built from a level by its colour, as the pieces of that colour do.
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "game/flow/effect_color.h"

namespace game {

class EffectController : public engine::Component {
 public:
  static EffectController* Instance() { return instance_.Get(); }

  EffectColor lightBlue, green, orange, violet, darkBlue, pink, red;
  // The effect number of each block colour 0..9 (0: none known), as the piece templates pair them.
  std::array<int, 10> EffectByBlockColor{};

  // Entry 1..7 in the order above; none for any other number.
  std::optional<EffectColor> ByNumber(int number) const;
  // The entry of a block colour; none for a colour without a known effect.
  std::optional<EffectColor> ByBlockColor(int color) const;

 protected:
  void OnCreate() override { instance_ = this; }

 private:
  static inline engine::Ref<EffectController> instance_;
};

}  // namespace game
