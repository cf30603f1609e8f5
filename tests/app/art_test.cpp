#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/art/art_library.h"
#include "app/art/board_art.h"
#include "app/art/change_art.h"
#include "app/art/digit_art.h"
#include "app/art/icon_art.h"
#include "app/art/panel_art.h"
#include "app/art/remakeable_atlas.h"
#include "app/art/score_art.h"
#include "app/scene/missions_art.h"
#include "engine/core/log.h"

using engine::SpriteAtlas;
using engine::SpritePtr;

namespace {

// Glyphs as solid boxes: a digit drawn from it has no counter, unlike the stroke fallback's "0".
class BoxFont : public engine::FontRasterizer {
 public:
  // The width grows with the text: at height 100 a "2" is 60 pixels wide and "20" is 120, which
  // the combo width check depends on.
  engine::Image Render(const std::string& text, int pixelHeight, bool) override {
    engine::Image img(pixelHeight * 6 / 10 * static_cast<int>(text.size()), pixelHeight);
    // The ink covers the middle three fifths of the height and leaves two columns free at each
    // side, so the centre of the picture is inked.
    for (int y = pixelHeight / 5; y < pixelHeight * 4 / 5; ++y)
      for (int x = 2; x < img.width - 2; ++x) img.At(x, y)[3] = 255, img.At(x, y)[0] = img.At(x, y)[1] = img.At(x, y)[2] = 255;
    return img;
  }
};

// A font that draws nothing visible.
class BlankFont : public engine::FontRasterizer {
 public:
  // The picture has a normal size but no pixel is written, so a builder can notice the failure
  // only by looking at the content.
  engine::Image Render(const std::string&, int pixelHeight, bool) override { return engine::Image(pixelHeight / 2, pixelHeight); }
};

// Built on the first call and kept for the rest of the run, so a test may hold references into it.
const app::Art& Plain() {
  static const app::Art art = app::BuildArt(nullptr);
  return art;
}

const app::Art& WithFont() {
  // The font is static too and declared before the art, so it is destroyed after it.
  static BoxFont font;
  static const app::Art art = app::BuildArt(&font);
  return art;
}

// Both ends are included: Numbers(2, 20) gives 19 names.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
  return out;
}

// x and y count from the sprite's own corner; the rectangle's offset turns them into page
// coordinates. The bytes are red, green, blue and alpha, and the caller keeps x and y inside the
// sprite.
const std::uint8_t* Pixel(const engine::Sprite& s, int x, int y) { return s.texture->image.At(s.rect.x + x, s.rect.y + y); }

// Mean colour (0..1) of the sprite's middle quarter.
std::array<float, 3> CentreColour(const engine::Sprite& s) {
  std::array<float, 3> sum{};
  int n = 0;
  // On a 128 pixel sprite this covers 48 to 79 both ways, 1024 pixels, well away from rounded
  // corners. Alpha is ignored, and a sprite needs sides of at least 4 pixels so that there is
  // something to divide by.
  for (int y = s.rect.h * 3 / 8; y < s.rect.h * 5 / 8; ++y)
    for (int x = s.rect.w * 3 / 8; x < s.rect.w * 5 / 8; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum[c] += Pixel(s, x, y)[c] / 255.f;
  for (float& v : sum) v /= n;
  return sum;
}

float Distance(std::array<float, 3> a, std::array<float, 3> b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(Art, EveryNameTheGameLooksUpIsThere) {
  std::vector<std::string> blocks = {"kc_bomb"};
  for (int i = 0; i < 10; ++i) blocks.push_back("kc_" + std::to_string(i)), blocks.push_back("kc_" + std::to_string(i) + "_2");
  std::vector<std::string> icons(app::art::kIconNames.begin(), app::art::kIconNames.end());
  icons.insert(icons.end(), {"button_round", "button_rect", "panel"});
  for (const app::Art* art : {&Plain(), &WithFont()}) {
    const struct {
      const engine::SpriteAtlasPtr& atlas;
      const char* atlasName;
      std::vector<std::string> names;
    } cases[] = {{art->blocks, "Blocks", blocks},
                 {art->board, "Board", {"background", "board", "cell", "hint", "line_preview", "tray_slot"}},
                 {art->icons, "Icons", icons},
                 {art->digitsYellow, "DigitsYellow", Numbers(0, 9)},
                 {art->digitsWhite, "DigitsWhite", Numbers(0, 9)},
                 {art->combo, "Combo", Numbers(2, 20)},
                 {art->effects, "Effects", {"star", "spark", "sparkle"}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.atlasName);
      ASSERT_TRUE(c.atlas);
      EXPECT_EQ(c.atlas->Name(), c.atlasName);
      EXPECT_EQ(c.atlas->Count(), c.names.size()) << c.atlasName;
      for (const std::string& name : c.names) EXPECT_TRUE(c.atlas->Get(name)) << c.atlasName << " lacks " << name;
    }
  }
}

TEST(Art, BlocksAndCellsAreOneUnitWithACentredPivot) {
  const app::Art& art = Plain();
  std::vector<SpritePtr> unit;
  for (const std::string& name : art.blocks->Names()) unit.push_back(art.blocks->Get(name));
  for (const char* name : {"cell", "hint", "line_preview"}) unit.push_back(art.board->Get(name));
  for (const SpritePtr& s : unit) {
    // 128 pixels for one world unit, with the pivot in the middle: a sprite placed at a cell's
    // centre covers exactly that cell.
    EXPECT_EQ(s->rect.w, 128) << s->name;
    EXPECT_EQ(s->rect.h, 128) << s->name;
    EXPECT_EQ(s->SizeInUnits(), (engine::Vec2{1, 1})) << s->name;
    EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f})) << s->name;
  }
  // A block is rounded: its corner is see-through, its middle opaque.
  const SpritePtr red = art.blocks->Get("kc_0");
  EXPECT_EQ(Pixel(*red, 0, 0)[3], 0);
  EXPECT_EQ(Pixel(*red, 64, 64)[3], 255);
  // Eight cells, 0.3 of padding on both sides and 0.5 more come to 9.1 units.
  EXPECT_NEAR(art.board->Get("board")->SizeInUnits().x, 8 + 2 * 0.3f + 0.5f, 0.05f) << "grid, padding, shadow";
}

TEST(Art, EveryColourLooksDifferentAndStarsAndTheBombStandOut) {
  const app::Art& art = Plain();
  for (int a = 0; a < 10; ++a) {
    const auto ca = CentreColour(*art.blocks->Get("kc_" + std::to_string(a)));
    // Starting after a compares each pair once, 45 in all.
    for (int b = a + 1; b < 10; ++b)
      EXPECT_GT(Distance(ca, CentreColour(*art.blocks->Get("kc_" + std::to_string(b)))), 0.15f) << a << " vs " << b;
    EXPECT_GT(Distance(ca, CentreColour(*art.blocks->Get("kc_" + std::to_string(a) + "_2"))), 0.2f) << "star on " << a;
  }
  const auto bomb = CentreColour(*art.blocks->Get("kc_bomb"));
  for (int i = 0; i < 10; ++i) {
    const auto c = CentreColour(*art.blocks->Get("kc_" + std::to_string(i)));
    EXPECT_LT(bomb[0] + bomb[1] + bomb[2], c[0] + c[1] + c[2]) << "the bomb is darker than colour " << i;
  }
}

TEST(Art, SpritesLieInsideTheirTexturesAndNeverOverlap) {
  const app::Art& art = WithFont();
  for (const auto* atlas : {&art.blocks, &art.board, &art.icons, &art.digitsYellow, &art.digitsWhite, &art.combo, &art.effects}) {
    std::vector<SpritePtr> sprites;
    for (const std::string& name : (*atlas)->Names()) sprites.push_back((*atlas)->Get(name));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const engine::RectI r = sprites[i]->rect;
      const engine::Image& page = sprites[i]->texture->image;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= page.width && r.y + r.h <= page.height) << sprites[i]->name;
      for (std::size_t j = i + 1; j < sprites.size(); ++j) {
        // Rectangles on different pages may have the same coordinates, so only sprites of one
        // texture are compared.
        if (sprites[j]->texture != sprites[i]->texture) continue;
        const engine::RectI q = sprites[j]->rect;
        // The right and bottom edges are exclusive: a sprite at x 0 with width 10 and one at x 10
        // touch but do not overlap.
        const bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
        EXPECT_TRUE(apart) << sprites[i]->name << " overlaps " << sprites[j]->name;
      }
    }
  }
}

// Packed smallest (for a renderer holding copies), a page is smaller where a skyline pays, and
// every sprite keeps its size and pixels, apart from the others and inside its page.
TEST(Art, PackingSmallestKeepsEverySpriteOnASmallerPage) {
  const engine::SpriteAtlasPtr rows = app::art::BuildBoardAtlas(), smallest = app::art::BuildBoardAtlas(app::art::Packing::Smallest);
  const engine::Image& rowsPage = rows->Get("board")->texture->image;
  const engine::Image& page = smallest->Get("board")->texture->image;
  EXPECT_LE(static_cast<long>(page.width) * page.height * 10, static_cast<long>(rowsPage.width) * rowsPage.height * 9);
  std::vector<SpritePtr> placed;
  for (const std::string& name : rows->Names()) {
    SCOPED_TRACE(name);
    const SpritePtr a = rows->Get(name), b = smallest->Get(name);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->rect.w, a->rect.w);
    ASSERT_EQ(b->rect.h, a->rect.h);
    const engine::Image& to = b->texture->image;
    ASSERT_TRUE(b->rect.x >= 0 && b->rect.y >= 0 && b->rect.x + b->rect.w <= to.width && b->rect.y + b->rect.h <= to.height);
    for (int y = 0; y < a->rect.h; ++y)
      ASSERT_EQ(std::memcmp(a->texture->image.At(a->rect.x, a->rect.y + y), to.At(b->rect.x, b->rect.y + y), a->rect.w * 4), 0) << "row " << y;
    for (const SpritePtr& q : placed) {
      if (q->texture != b->texture) continue;
      const engine::RectI r = b->rect, o = q->rect;
      EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y) << "overlaps " << q->name;
    }
    placed.push_back(b);
  }
}

// A renderer with its own copy lets go of the art's pixels, and art that the first screens do not
// show holds none (or only a compact copy) until it is first drawn: each texture is made again the
// same.
TEST(Art, EveryTextureIsMadeAgainPixelForPixel) {
  const app::Art& art = Plain();
  const std::set<engine::SpriteAtlasPtr> deferred = {app::art::ChangeArt(), app::art::PanelIcons(), app::MissionsAtlas(), art.combo};
  for (const engine::SpriteAtlasPtr& atlas :
       {art.blocks, art.board, art.icons, art.digitsYellow, art.digitsWhite, art.combo, art.effects, app::art::ChangeArt(),
        app::art::PanelIcons(), app::art::ScoreSprites(), app::MissionsAtlas(), app::MissionsIcons()}) {
    std::set<const engine::Texture*> seen;
    for (const std::string& name : atlas->Names()) {
      const engine::Texture& texture = *atlas->Get(name)->texture;
      if (!seen.insert(&texture).second) continue;
      SCOPED_TRACE(atlas->Name() + ", texture of " + name);
      ASSERT_TRUE(texture.remake);
      EXPECT_EQ(texture.PixelsLetGo(), deferred.contains(atlas));
      const engine::Image again = texture.remake();
      EXPECT_EQ(again.width, texture.image.width);
      EXPECT_EQ(again.height, texture.image.height);
      EXPECT_TRUE(again.pixels == texture.Pixels().pixels);
    }
  }
  // The compact combo page expands to what building it makes.
  const engine::Texture& combo = *art.combo->Get("2")->texture;
  EXPECT_TRUE(combo.Pixels().pixels == app::art::BuildComboAtlas(nullptr)->Get("2")->texture->image.pixels);
}

// Paged for a GPU renderer, each sprite keeps its size, pivot, scale and pixels; the game screen's
// page is kept to upload, the others hold no pixels until first drawn and are then made the same.
TEST(Art, PagedAtlasesKeepEverySpriteAndDeferAllButTheFirstPage) {
  const struct {
    engine::SpriteAtlasPtr (*one)();
    engine::SpriteAtlasPtr (*page)(int);
    int pages;
    const char* firstPageSprite;
  } cases[] = {{app::art::BuildIconAtlas, app::art::BuildIconAtlas, app::art::kIconPages, "pause"},
               {app::art::BuildScoreAtlas, app::art::BuildScoreAtlas, app::art::kScorePages, "ring_track"}};
  for (const auto& c : cases) {
    const engine::SpriteAtlasPtr one = c.one();
    engine::SpriteAtlas paged(one->Name());
    for (const std::string& name : one->Names()) paged.Add(one->Get(name));
    app::art::Repage(paged, c.pages, c.page);
    SCOPED_TRACE(one->Name());
    ASSERT_EQ(paged.Count(), one->Count());
    std::set<const engine::Texture*> pages;
    const engine::Texture* first = paged.Get(c.firstPageSprite)->texture.get();
    for (const std::string& name : one->Names()) {
      const engine::Texture* texture = paged.Get(name)->texture.get();
      pages.insert(texture);
      EXPECT_EQ(texture != first, texture->PixelsLetGo()) << name;
    }
    for (const std::string& name : one->Names()) {
      SCOPED_TRACE(name);
      const SpritePtr a = one->Get(name), b = paged.Get(name);
      EXPECT_EQ(b->rect.w, a->rect.w);
      EXPECT_EQ(b->rect.h, a->rect.h);
      EXPECT_EQ(b->pivot, a->pivot);
      EXPECT_EQ(b->pixelsPerUnit, a->pixelsPerUnit);
      EXPECT_EQ(b->opaque.x, a->opaque.x);
      EXPECT_EQ(b->opaque.w, a->opaque.w);
      const engine::Image& from = a->texture->Pixels();
      const engine::Image& to = b->texture->Pixels();
      for (int y = 0; y < a->rect.h; ++y)
        ASSERT_EQ(std::memcmp(from.At(a->rect.x, a->rect.y + y), to.At(b->rect.x, b->rect.y + y), a->rect.w * 4), 0) << "row " << y;
    }
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
  }
}

TEST(Art, DigitsComeFromTheFontAndFallBackToStrokesWithALogLine) {
  // The capture has to exist before the build, and the build must be a fresh one: Plain() may have
  // been made, and logged, by an earlier test.
  engine::LogCapture log;
  const app::Art plain = app::BuildArt(nullptr);
  EXPECT_TRUE(log.Contains("no font rasteriser"));
  for (const app::Art* art : {&plain, &WithFont()}) {
    // Taken from the white "0" and then asked of the yellow digits as well, so both sets share one
    // height.
    const int height = art->digitsWhite->Get("0")->rect.h;
    for (const std::string& d : Numbers(0, 9)) {
      EXPECT_EQ(art->digitsWhite->Get(d)->rect.h, height) << "digits share one line height";
      EXPECT_EQ(art->digitsYellow->Get(d)->rect.h, height);
    }
  }
  // The box font's "0" is white fill in the middle; the stroke "0" has a (dark-rimmed) counter there.
  const auto middle = [](const SpritePtr& s) { return Pixel(*s, s->rect.w / 2, s->rect.h / 2)[0]; };
  // The red channel alone is enough to tell white fill from a dark middle.
  EXPECT_GT(middle(WithFont().digitsWhite->Get("0")), 200);
  EXPECT_LT(middle(plain.digitsWhite->Get("0")), 100);
  EXPECT_GT(WithFont().combo->Get("20")->rect.w, WithFont().combo->Get("2")->rect.w * 3 / 2) << "two digits side by side";

  BlankFont blank;
  // Dropping the earlier lines makes the match below come from this build alone.
  log.Clear();
  const app::art::DigitAtlases fromBlank = app::art::BuildDigitAtlases(&blank);
  EXPECT_TRUE(log.Contains("the font drew no 7"));
  EXPECT_LT(middle(fromBlank.white->Get("0")), 100) << "strokes stand in";
}

}  // namespace
