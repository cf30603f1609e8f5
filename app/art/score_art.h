#pragma once
// The score's own sprites, atlas "Score", 128 px = one unit: "ring_track" (the recessed groove of
// the change ring), "ring_fill" (its bright gold band, drawn with a radial fill), "ring_glow" (the
// halo of a full ring), "badge" (the red counter badge), "ribbon" (the combo banner's backdrop)
// and "burst" (the rays behind a multi-line praise).
#include "engine/gfx/sprite.h"

namespace app::art {

engine::SpriteAtlasPtr BuildScoreAtlas();

// Built on first use.
const engine::SpriteAtlasPtr& ScoreSprites();

}  // namespace app::art
