#pragma once
// All generated art, built once and handed out: the atlases the game looks sprites up in.
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"

namespace app {

struct Art {
  engine::SpriteAtlasPtr blocks;        // "Blocks": kc_0 ... kc_9, kc_N_2, kc_bomb
  engine::SpriteAtlasPtr board;         // "Board": background, board, cell, hint, line_preview, tray_slot
  engine::SpriteAtlasPtr icons;         // "Icons": the icons, button bases and the dialog panel
  engine::SpriteAtlasPtr digitsYellow;  // "DigitsYellow": 0 ... 9
  engine::SpriteAtlasPtr digitsWhite;   // "DigitsWhite": 0 ... 9
  engine::SpriteAtlasPtr combo;         // "Combo": 2 ... 20
  engine::SpriteAtlasPtr effects;       // "Effects": star, spark, sparkle
};

// Builds everything; digits come from the rasteriser when there is one.
Art BuildArt(engine::FontRasterizer* fonts);

// The process's art, built on first use with the installed font rasteriser.
const Art& GetArt();

// For a renderer that keeps its own copies of the textures (a GPU's): "Icons" and "Score", of
// which the first screens draw only a part, are laid out anew in pages, each uploaded when first
// drawn; these pages and "Board" are packed into the smallest textures. Filtering rounds a little
// differently at the moved sprites, so the software renderer's pictures keep the one-page layout.
// Once a process; before any scene takes sprites.
void PageArt();

// Blocks with or without their colour-blind symbols; repaints only on a change.
void ShowBlockSymbols(bool on);

}  // namespace app
