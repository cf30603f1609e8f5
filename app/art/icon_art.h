#pragma once
// The icons, atlas "Icons": white glyphs with a soft shadow, 128 px (one unit), to lay over a
// button base: "pause", "sound_on", "sound_off", "music_on", "music_off", "change", "arrow",
// "crown", "leaderboard", "rate", "restart", "close", and the comfort switches' "vibrate_on/off",
// "motion_on/off" (less motion), "symbols_on/off" (colour-blind mode); "gift" is a coloured badge. The bases
// "button_round" and "button_rect" are light and shaded so a renderer's colour tints them;
// "panel" is the rounded, bordered backdrop of a dialog. Paged, the atlas is kIconPages textures:
// page 0 what the game screen shows (its top bar, the change button, the gift, the tutorial's
// pointer), page 1 what every panel shows ("panel", "button_rect", "close"), page 2 the panels'
// own icons.
#include <array>
#include <string_view>

#include "engine/gfx/sprite.h"

namespace app::art {

inline constexpr std::array<std::string_view, 19> kIconNames = {
    "pause",       "sound_on",  "sound_off",   "music_on",   "music_off",  "change", "gift",
    "arrow",       "crown",     "leaderboard", "rate",       "restart",    "close",  "vibrate_on",
    "vibrate_off", "motion_on", "motion_off",  "symbols_on", "symbols_off"};

inline constexpr int kIconPages = 3;

// All the sprites on one page.
engine::SpriteAtlasPtr BuildIconAtlas();
// The sprites of one page of the paged atlas.
engine::SpriteAtlasPtr BuildIconAtlas(int page);

}  // namespace app::art
