#pragma once
// The missions screens' own pictures, atlas "Missions": "panel" (the list's dialog), "row" (a
// mission's card), "bar_track" and "bar_fill" (the progress bar), "use_on" and "use_off" (the use
// button while the reward piece is in the pool and while it is not), "badge" (the new-entry
// badge) and "popup" (the completion banner); and atlas "MissionsIcons", shown on the top bar
// from the start: "trophy" (the missions icon) and "dot" (a page dot, the new-entry dot).
// Images are stretched over the size they are shown at.
#include "engine/gfx/sprite.h"

namespace app {

engine::SpriteAtlasPtr BuildMissionsAtlas();
engine::SpriteAtlasPtr BuildMissionsIconAtlas();

// Built on first use; the pixels of "Missions" are made again when first drawn.
const engine::SpriteAtlasPtr& MissionsAtlas();
const engine::SpriteAtlasPtr& MissionsIcons();

}  // namespace app
