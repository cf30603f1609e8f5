#pragma once
// Sprites for effects, atlas "Effects": "star" (the golden star that flies from a cleared star
// block to the change bar), "spark" (a soft round glow for particles) and "sparkle" (a
// four-pointed twinkle). All white-hot or gold so a particle's colour tints them well.
#include "engine/gfx/sprite.h"

namespace app::art {

engine::SpriteAtlasPtr BuildEffectAtlas();

}  // namespace app::art
