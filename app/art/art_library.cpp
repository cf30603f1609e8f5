#include "app/art/art_library.h"

#include "app/art/block_art.h"
#include "app/art/board_art.h"
#include "app/art/digit_art.h"
#include "app/art/effect_art.h"
#include "app/art/icon_art.h"
#include "app/art/remakeable_atlas.h"
#include "app/art/score_art.h"

namespace app {

namespace {

// The digits are made again with the rasteriser installed then (the one of the running game).
art::DigitAtlases DigitsNow() { return art::BuildDigitAtlases(engine::FontRasterizer::Get()); }

}  // namespace

Art BuildArt(engine::FontRasterizer* fonts) {
  using art::Remakeable;
  art::DigitAtlases digits = art::BuildDigitAtlases(fonts);
  return {Remakeable(art::BuildBlockAtlas(), [] { return art::BuildBlockAtlas(); }),
          Remakeable(art::BuildBoardAtlas(), [] { return art::BuildBoardAtlas(); }),
          Remakeable(art::BuildIconAtlas(), [] { return art::BuildIconAtlas(); }),
          Remakeable(std::move(digits.yellow), [] { return DigitsNow().yellow; }),
          Remakeable(std::move(digits.white), [] { return DigitsNow().white; }),
          art::Compact(std::move(digits.combo)),
          Remakeable(art::BuildEffectAtlas(), art::BuildEffectAtlas)};
}

const Art& GetArt() {
  static const Art art = BuildArt(engine::FontRasterizer::Get());
  return art;
}

void PageArt() {
  static const bool paged = [] {
    art::Repage(*GetArt().icons, art::kIconPages, [](int page) { return art::BuildIconAtlas(page); });
    art::Repage(*art::ScoreSprites(), art::kScorePages, [](int page) { return art::BuildScoreAtlas(page); });
    art::Repage(*GetArt().board, 1, [](int) { return art::BuildBoardAtlas(art::Packing::Smallest); });
    return true;
  }();
  (void)paged;
}

void ShowBlockSymbols(bool on) {
  static bool shown = false;  // the atlas is built without
  if (on == shown) return;
  art::RepaintBlockAtlas(*GetArt().blocks, on);
  shown = on;
}

}  // namespace app
