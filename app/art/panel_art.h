#pragma once
// The panels' own icons, atlas "PanelIcons", drawn like the ones of "Icons" (white glyph, soft
// shadow, 128 px = one unit): "share" (three linked dots), "resume" (a play triangle), "privacy" (a shield)
// and "yes" (a tick).
#include "engine/gfx/sprite.h"

namespace app::art {

engine::SpriteAtlasPtr BuildPanelIconAtlas();

// Built on first use; its pixels are made again when first drawn.
const engine::SpriteAtlasPtr& PanelIcons();

}  // namespace app::art
