#include "app/art/art_library.h"

#include "app/art/block_art.h"
#include "app/art/board_art.h"
#include "app/art/digit_art.h"
#include "app/art/effect_art.h"
#include "app/art/icon_art.h"

namespace app {

Art BuildArt(engine::FontRasterizer* fonts) {
  art::DigitAtlases digits = art::BuildDigitAtlases(fonts);
  return {art::BuildBlockAtlas(),  art::BuildBoardAtlas(),  art::BuildIconAtlas(),  std::move(digits.yellow),
          std::move(digits.white), std::move(digits.combo), art::BuildEffectAtlas()};
}

const Art& GetArt() {
  static const Art art = BuildArt(engine::FontRasterizer::Get());
  return art;
}

void ShowBlockSymbols(bool on) {
  static bool shown = false;  // the atlas is built without
  if (on == shown) return;
  art::RepaintBlockAtlas(*GetArt().blocks, on);
  shown = on;
}

}  // namespace app
