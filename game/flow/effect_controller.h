#pragma once
// The scene's table of effect colours; a block takes its entry by effect number 1 to 7.
#include <optional>

#include "engine/core/component.h"
#include "game/flow/effect_color.h"

namespace game {

class EffectController : public engine::Component {
 public:
  static EffectController* Instance() { return instance_.Get(); }

  EffectColor lightBlue, green, orange, violet, darkBlue, pink, red;

  // Entry 1..7 in the order above; none for any other number.
  std::optional<EffectColor> ByNumber(int number) const;

 protected:
  void OnCreate() override { instance_ = this; }

 private:
  static inline engine::Ref<EffectController> instance_;
};

}  // namespace game
