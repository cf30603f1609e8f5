#pragma once
// The icons, atlas "Icons": white glyphs with a soft shadow, 128 px (one unit), to lay over a
// button base: "pause", "sound_on", "sound_off", "music_on", "music_off", "change", "arrow",
// "crown", "leaderboard", "rate", "restart", "close", and the comfort switches' "vibrate_on/off",
// "motion_on/off" (less motion), "symbols_on/off" (colour-blind mode); "gift" is a coloured badge. The bases
// "button_round" and "button_rect" are light and shaded so a renderer's colour tints them;
// "panel" is the rounded, bordered backdrop of a dialog.
#include <array>
#include <string_view>

#include "engine/gfx/sprite.h"

namespace app::art {

inline constexpr std::array<std::string_view, 19> kIconNames = {
    "pause",       "sound_on",  "sound_off",   "music_on",   "music_off",  "change", "gift",
    "arrow",       "crown",     "leaderboard", "rate",       "restart",    "close",  "vibrate_on",
    "vibrate_off", "motion_on", "motion_off",  "symbols_on", "symbols_off"};

engine::SpriteAtlasPtr BuildIconAtlas();

}  // namespace app::art
