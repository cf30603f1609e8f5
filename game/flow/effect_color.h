#pragma once
// The colour of a block's clearing effect: the particles' material and tint.
#include "engine/core/math.h"
#include "engine/gfx/particle_system.h"

namespace game {

struct EffectColor {
  engine::Material par_mat;
  engine::Color par_color;
};

}  // namespace game
