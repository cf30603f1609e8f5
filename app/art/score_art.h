#pragma once
// The score's own sprites, atlas "Score", 128 px = one unit: "ring_track" (the recessed groove of
// the change ring), "ring_fill" (its bright gold band, drawn with a radial fill), "ring_glow" (the
// halo of a full ring), "badge" (the red counter badge), "ribbon" (the combo banner's backdrop)
// and "burst" (the rays behind a multi-line praise). Paged, it is kScorePages textures: page 0
// the change ring and its badge, which the game screen shows; page 1 the glow, the banner and
// the rays of moments.
#include "engine/gfx/sprite.h"

namespace app::art {

inline constexpr int kScorePages = 2;

// All the sprites on one page.
engine::SpriteAtlasPtr BuildScoreAtlas();
// The sprites of one page of the paged atlas.
engine::SpriteAtlasPtr BuildScoreAtlas(int page);

// Built on first use.
const engine::SpriteAtlasPtr& ScoreSprites();

}  // namespace app::art
