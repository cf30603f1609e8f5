#pragma once
// Number sprites rendered from the font: the atlases "DigitsYellow" and "DigitsWhite" ("0" ...
// "9") for scores, and "Combo" ("2" ... "20") for the combo banner. Without a font rasteriser
// the same sprites are drawn from round strokes, so every name always exists.
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"

namespace app::art {

inline constexpr int kComboMin = 2, kComboMax = 20;

struct DigitAtlases {
  engine::SpriteAtlasPtr yellow, white, combo;
};

// fonts may be null.
DigitAtlases BuildDigitAtlases(engine::FontRasterizer* fonts);
// "Combo" alone.
engine::SpriteAtlasPtr BuildComboAtlas(engine::FontRasterizer* fonts);

}  // namespace app::art
