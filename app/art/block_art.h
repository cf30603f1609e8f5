#pragma once
// The block sprites: ten jewel colours "kc_0" ... "kc_9", their star forms "kc_N_2" and the bomb
// "kc_bomb", in the atlas "Blocks". A block is one world unit: 128 px at 128 px a unit.
#include <array>
#include <cstdint>

#include "engine/gfx/sprite.h"

namespace app::art {

inline constexpr int kBlockPixels = 128;
inline constexpr int kBlockColourCount = 10;

// Red, orange, yellow, lime, green, teal, sky blue, blue, violet, pink (0xRRGGBB).
extern const std::array<std::uint32_t, kBlockColourCount> kBlockColours;

// With symbols (colour-blind mode), each colour also carries its own pattern in light or dark
// ink (stripes one way or the other, diagonals, a checker, a frame), so that no two colours look
// alike even without colour.
engine::SpriteAtlasPtr BuildBlockAtlas(bool symbols = false);
// Repaints the atlas in place, with or without symbols: every sprite of it shows the change at
// the next frame.
void RepaintBlockAtlas(engine::SpriteAtlas& atlas, bool symbols);

// One block's picture, kBlockPixels square: colour 0..9, plain or in its star form.
engine::Image BlockPicture(int colour, bool star, bool symbols = false);
// The same block's shape in white, the star form's star cut out.
engine::Image BlockSilhouette(bool star);

}  // namespace app::art
