#pragma once
// The board's art, atlas "Board": "background" (the calm backdrop, stretched over the screen),
// "board" (the panel behind the 8 x 8 grid), "cell" (an empty, recessed slot), "hint" (the ghost
// of where a dragged piece lands), "line_preview" (the glow on a line the drop would complete) and
// "tray_slot" (the backdrop of a tray slot). Cells, hints and line previews are one unit.
#include <cstdint>

#include "app/art/atlas_builder.h"
#include "engine/gfx/sprite.h"

namespace app::art {

// The backdrop's colours from top to bottom and the soft light at its top (0xRRGGBB).
inline constexpr std::uint32_t kBackdropTop = 0x27306A, kBackdropMiddle = 0x171C42, kBackdropBottom = 0x0B0D22;
inline constexpr std::uint32_t kBackdropLight = 0x5A6CD8;

inline constexpr float kBoardPadding = 0.3f;  // units of panel around the grid
inline constexpr float kTraySlotUnits = 2.8f;

engine::SpriteAtlasPtr BuildBoardAtlas(Packing packing = Packing::Rows);

}  // namespace app::art
