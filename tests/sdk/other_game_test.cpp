// The cross-promotion list: its text form in the preference store, and the choice of the picture
// shown (no downloads here: the scene has no SDK manager, so uncached pictures are only asked for).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/screen_image.h"
#include "engine/platform/png_codec.h"
#include "sdk/cloud/other_game_list.h"
#include "sdk/cloud/sdk_manager.h"
#include "tests/sdk/nim_fixture.h"

namespace {

using engine::Preferences;
using sdk::NIMhelper;
using sdk::OtherGameModel;
using sdk::SDKManager;

std::vector<std::string> Names(const std::vector<OtherGameModel>& list) {
  std::vector<std::string> names;
  // The fields are joined with a character that is not one of the list's own separators, so a
  // value in the wrong field shows up in the comparison.
  for (const auto& g : list) names.push_back(g.name + "|" + g.link + "|" + g.avatar);
  return names;
}

OtherGameModel Game(const char* name, const char* link, const char* avatar) {
  OtherGameModel game;
  game.name = name;
  game.link = link;
  game.avatar = avatar;
  return game;
}

TEST(OtherGameList, ParsingKeepsOnlyThreeFieldPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  // In the first row the three-field piece is kept, the empty piece between the semicolons is
  // skipped and "Two,fields" is dropped for having two fields. A fourth field, as in
  // "A,l,a,extra", rejects its piece instead of being cut off, and the piece after it is still
  // read.
  const Case cases[] = {
      {"Gems,market://g,http://p/g.png;;Two,fields", {"Gems|market://g|http://p/g.png"}},
      {"", {}},
      {";;;,,,;", {}},
      {"A,l,a;B,m,b;", {"A|l|a", "B|m|b"}},
      {"A,,l,,a", {"A|l|a"}},  // empty fields are dropped before counting
      {"A,l,a,extra;B,m,b", {"B|m|b"}},
      {"no separators at all", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Names(sdk::ParseOtherGameList(c.text)), c.entries);
  }
}

TEST(OtherGameList, TextHoldsEntriesInOrderAndLeavesOutWhatCannotBeReadBack) {
  engine::LogCapture log;
  EXPECT_EQ(sdk::OtherGameListText({}), "");
  const std::vector<OtherGameModel> list = {
      Game("A", "market://a", "http://p/a.png"),
      Game("X;Y", "market://x", "http://p/x.png"),
      Game("E", "market://e", ""),
      Game("B", "market://b", "http://p/b.png"),
  };
  const std::string text = sdk::OtherGameListText(list);
  EXPECT_EQ(text, "A,market://a,http://p/a.png;B,market://b,http://p/b.png");
  EXPECT_EQ(Names(sdk::ParseOtherGameList(text)),
            (std::vector<std::string>{"A|market://a|http://p/a.png", "B|market://b|http://p/b.png"}));
  EXPECT_TRUE(log.Contains("other game \"X;Y\""));
  EXPECT_TRUE(log.Contains("other game \"E\""));
}

using OtherGame = NimScene;

TEST_F(OtherGame, TheListGoesToAndFromItsPreference) {
  NIMhelper& nim = Launch();
  EXPECT_TRUE(nim.listOtherGame.empty());
  nim.saveListOtherGame();
  EXPECT_TRUE(Preferences::HasKey(NIMhelper::kOtherGameListKey));
  // An empty list is stored as an empty string. The fallback "absent" would come back if the key
  // had not been written.
  EXPECT_EQ(Preferences::GetString(NIMhelper::kOtherGameListKey, "absent"), "");
  // "B,m" has just two fields, so parsing drops it and the saved text holds A alone.
  nim.parlistothergame("A,l,a;B,m");
  nim.saveListOtherGame();
  EXPECT_EQ(Preferences::GetString(NIMhelper::kOtherGameListKey), "A,l,a");
  nim.parlistothergame("");
  // Parsing replaces the list, even with nothing; the earlier entry must not linger.
  EXPECT_TRUE(nim.listOtherGame.empty());
}

class OtherGameShow : public NimScene {
 protected:
  void SetUp() override {
    NimScene::SetUp();
    // The world made here owns both the helper and the image, so these raw pointers are valid only
    // until `TearDown` resets it.
    nim = &Launch();
    nim->parlistothergame("A,l,http://p/a.png;B,l,http://p/b.png;C,l,http://p/c.png;D,l,http://p/d.png;E,l,http://p/e.png");
    image = world->CreateNode("Promotion")->AddComponent<engine::ScreenImage>();
  }
  // Caches a picture of w x h for the entry at this position.
  void Cache(std::size_t index, int w = 6, int h = 3) {
    // The path is derived from the avatar's address by `SDKManager`'s own functions, so the tests
    // do not repeat its naming scheme. `listOtherGame` must already hold an entry at `index`.
    const std::string path = SDKManager::getPathFromIdImg(SDKManager::createIdImgFromUrl(nim->listOtherGame[index].avatar));
    ASSERT_TRUE(engine::SavePng(engine::Image(w, h), path));
  }
  bool Shown() const { return image->node()->ActiveSelf(); }

  NIMhelper* nim = nullptr;
  engine::ScreenImage* image = nullptr;
};

TEST_F(OtherGameShow, NoPromotionForTheseCountriesInAnyCase) {
  // With every picture cached, the country is the only thing left that can keep the element
  // hidden.
  for (int i = 0; i < 5; ++i) Cache(i);
  for (const char* country : {"vn", "VN", "Vn", "vi", "VI", "default", "Default"}) {
    SCOPED_TRACE(country);
    // The previous round left the element hidden, so without this the check below would pass even
    // if the call did nothing.
    image->node()->SetActive(true);
    engine::LogCapture log;
    nim->countryId = country;
    nim->showOtherGame(image);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(image->sprite);
    EXPECT_TRUE(log.Contains(std::string("mysdk: showOtherGame 1 = ") + country + "list=5"));
    // Log step 1 without step 2 shows that the call ended at the country rule, before a picture
    // was chosen.
    EXPECT_FALSE(log.Contains("mysdk: showOtherGame 2"));
  }
}

TEST_F(OtherGameShow, WithoutCountryOrElementNothingHappens) {
  Cache(0);
  engine::LogCapture log;
  nim->countryId = "";
  nim->showOtherGame(image);
  EXPECT_TRUE(Shown());  // not even hidden
  nim->countryId = "us";
  nim->showOtherGame(nullptr);
  // Each call logs its entry and stops there, one for the empty country and one for the null
  // element.
  EXPECT_EQ(log.Count("mysdk: showOtherGame 0"), 2u);
  EXPECT_FALSE(log.Contains("mysdk: showOtherGame 1"));
}

// Whichever order the draws take, the one cached picture is found, and every entry drawn before it
// is asked for.
TEST_F(OtherGameShow, EveryEntryIsTriedUntilOneIsCached) {
  nim->countryId = "us";
  for (std::size_t cached = 0; cached < 5; ++cached) {
    // Eight seeds for each of the five positions vary the draw order, which makes 40 rounds.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("cached " + std::to_string(cached) + ", seed " + std::to_string(seed));
      // Pictures cached in earlier rounds have to go; with two cached, the one found would depend
      // on the draw order.
      for (const auto& e : std::filesystem::directory_iterator(data.Path()))
        if (e.path().filename().string().starts_with("image_")) std::filesystem::remove(e.path());
      // The width marks the entry, from 6 for position 0 to 10 for position 4, so the sprite's
      // width proves which picture was loaded.
      Cache(cached, 6 + static_cast<int>(cached), 3);
      world->random.Seed(seed);
      image->sprite = nullptr;
      engine::LogCapture log;
      nim->showOtherGame(image);
      ASSERT_TRUE(Shown());
      ASSERT_TRUE(image->sprite);
      EXPECT_EQ(nim->idxOther, static_cast<int>(cached));
      EXPECT_EQ(image->sprite->rect.w, 6 + static_cast<int>(cached));
      EXPECT_EQ(image->sprite->pivot.x, 0);
      EXPECT_EQ(image->sprite->pivot.y, 0);
      EXPECT_EQ(log.Count("mysdk: showOtherGame 3"), 1u);
      EXPECT_EQ(log.Count("mysdk: showOtherGame 2"), 1u);
      // At most four of the five entries can be drawn before the cached one, so a fifth request
      // would mean that an entry was repeated.
      EXPECT_LE(log.Count("mysdk: showOtherGame 10"), 4u);
    }
  }
}

TEST_F(OtherGameShow, NothingCachedLeavesTheElementHiddenAfterAskingForAll) {
  nim->countryId = "us";
  engine::LogCapture log;
  nim->showOtherGame(image);
  EXPECT_FALSE(Shown());
  // Five requests for five entries: the search ends once the list is used up and does not keep
  // drawing.
  EXPECT_EQ(log.Count("mysdk: showOtherGame 10"), 5u);
  EXPECT_FALSE(log.Contains("mysdk: showOtherGame 3"));
}

}  // namespace
