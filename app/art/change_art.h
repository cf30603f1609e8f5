#pragma once
// The art of the second-chance and piece-change panels, atlas "ChangeArt", drawn like the ones of
// "Icons" (128 px = one unit): "video" (a film camera, white glyph with a soft shadow), "ring" (a
// white ring for the countdown, filled radially), "disc" (a soft white dot: ring backing, page
// dots), "tile" (a glassy rounded square behind each piece of the chooser) and "notice" (the dark
// bar behind the "no video" notice, stretched to the notice's size).
#include "engine/gfx/sprite.h"

namespace app::art {

engine::SpriteAtlasPtr BuildChangeAtlas();

// Built on first use; its pixels are made again when first drawn.
const engine::SpriteAtlasPtr& ChangeArt();

}  // namespace app::art
