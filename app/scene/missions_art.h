#pragma once
// The missions screens' own pictures, atlas "Missions": "panel" (the list's dialog), "row" (a
// mission's card), "bar_track" and "bar_fill" (the progress bar), "use_on" and "use_off" (the use
// button while the reward piece is in the pool and while it is not), "badge" (the new-entry
// badge), "popup" (the completion banner), "trophy" (the missions icon) and "dot" (a page dot).
// Images are stretched over the size they are shown at.
#include "engine/gfx/sprite.h"

namespace app {

engine::SpriteAtlasPtr BuildMissionsAtlas();

// Built on first use.
const engine::SpriteAtlasPtr& MissionsAtlas();

}  // namespace app
