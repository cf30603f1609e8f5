// The language table and the texts that follow it: lookups with their fallbacks, the plain
// setters' "no text" placeholder, and the registry that a language change refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/text_label.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "sdk/localisation/mutil_language.h"
#include "sdk/localisation/text_mutil.h"
#include "tests/support/temp_dir.h"

namespace {

using sdk::MutilLanguage;
using sdk::TextMutil;

// Gives each test an empty language table, a preferences file in a temporary folder and a world
// for its labels. The table is a single object shared by the whole process, so it is reset both
// before and after.
class Localisation : public ::testing::Test {
 protected:
  Localisation() {
    engine::DataFolder::Set(dir.Path());
    engine::Preferences::Open(dir.Join(engine::Preferences::kFileName));
    table() = MutilLanguage();
  }
  ~Localisation() override {
    // Runs in the destructor body, so the table lets go of its texts before `world` destroys them,
    // and preferences are closed before the folder is removed.
    table() = MutilLanguage();
    engine::Preferences::Close();
  }

  static MutilLanguage& table() { return MutilLanguage::Instance(); }

  // A label with its authored text and a TextMutil, started.
  TextMutil* AddText(const std::string& key, const std::string& authored = "authored") {
    engine::Node* n = world.CreateNode("Text");
    n->AddComponent<engine::TextLabel>()->text = authored;
    auto* text = n->AddComponent<TextMutil>();
    text->key = key;
    // The step starts the component, which looks its key up at that moment; the key and the
    // authored text therefore have to be set before it.
    world.Step();
    return text;
  }
  static std::string Shown(const TextMutil* t) { return t->node()->GetComponent<engine::TextLabel>()->text; }

  TempDir dir;
  engine::LogCapture log;
  engine::World world;
};

TEST_F(Localisation, LookupPicksTheCurrentLanguageThenDefaultOrLeavesTheText) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    std::vector<std::string> langs;
    int idxLang;
    std::optional<std::string> country;
    bool found;
    const char* shown;
  };
  // In the first row idxLang 1 picks "fr" from the list, giving "Jouer". A negative index takes
  // the country instead: -1 with "de" gives "Los". Index 5 in a list of one falls back to the
  // default, "Go". Where neither the language nor a default has a value, the lookup returns false
  // and "authored" stays.
  const Case cases[] = {
      {"the language at idxLang", {{"en", "Play"}, {"fr", "Jouer"}, {"default", "Go"}}, {"en", "fr"}, 1, {}, true, "Jouer"},
      {"only a default, any language", {{"default", "Go"}}, {"en", "fr"}, 0, {}, true, "Go"},
      {"only a default, negative index", {{"default", "Go"}}, {}, -1, "de", true, "Go"},
      {"only a default, no country", {{"default", "Go"}}, {}, -1, {}, true, "Go"},
      {"only a default, no languages yet", {{"default", "Go"}}, {}, 0, {}, true, "Go"},
      {"negative index uses the country", {{"de", "Los"}, {"default", "Go"}}, {"en"}, -1, "de", true, "Los"},
      {"language missing, default missing", {{"fr", "Jouer"}}, {"en"}, 0, {}, false, "authored"},
      {"index past the list: default", {{"en", "Play"}, {"default", "Go"}}, {"en"}, 5, {}, true, "Go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the registry as well, so texts from earlier cases are no longer listed.
    table() = MutilLanguage();
    table().listString["play"].listValue = c.values;
    table().listLang = c.langs;
    table().idxLang = c.idxLang;
    table().counttryid4mutil = c.country;
    TextMutil* text = AddText("");  // starts with no key, so the lookup below is the first
    EXPECT_EQ(text->setText("play"), c.found);
    EXPECT_EQ(Shown(text), c.shown);
  }
  // The capture spans the whole loop; this line belongs to the last case, whose text is found but
  // whose index is logged as out of range.
  EXPECT_TRUE(log.Contains("language 5 is not in the language list"));
}

TEST_F(Localisation, EmptyOrUnknownKeyNeverChangesTheText) {
  // Even an entry stored under the empty key must not be used, because an empty key means the text
  // is not translated.
  table().listString[""].listValue = {{"default", "from the empty key"}};
  table().listString["known"].listValue = {{"default", "Known"}};
  TextMutil* empty = AddText("");
  TextMutil* unknown = AddText("missing");
  EXPECT_FALSE(empty->setText());
  EXPECT_FALSE(unknown->setText());
  // The refresh goes through the registered texts as well, and it has to leave these two alone
  // just as the direct calls did.
  table().setLang(0);
  EXPECT_EQ(Shown(empty), "authored");
  EXPECT_EQ(Shown(unknown), "authored");
}

TEST_F(Localisation, StartAppliesTheTableAndRegisters) {
  table().listString["title"].listValue = {{"default", "Brixel"}};
  TextMutil* text = AddText("title");
  EXPECT_EQ(Shown(text), "Brixel");
  ASSERT_EQ(table().listTxt.size(), 1u);
  EXPECT_EQ(table().listTxt[0].Get(), text);
}

TEST_F(Localisation, SetLangStoresTheLanguageCodeAndAnUnknownIndexStoresNothing) {
  TextMutil* a = AddText("a", "First");
  table().setLang(2);  // an empty table: no language at 2
  EXPECT_EQ(table().idxLang, 2);
  EXPECT_EQ(engine::Preferences::GetString(MutilLanguage::kLangKey, "none"), "none");
  EXPECT_EQ(Shown(a), "First");
  table().listLang = {"en", "vi", "es"};
  table().setLang(1);
  EXPECT_EQ(engine::Preferences::GetString(MutilLanguage::kLangKey), "vi");
}

TEST_F(Localisation, StartLangTakesTheFlagThenTheStoredChoiceThenTheDeviceThenTheFirstTable) {
  struct Case {
    const char* name;
    const char* forced;
    const char* stored;
    std::vector<std::string> locales;
    int idxLang;
  };
  const Case cases[] = {
      {"nothing known: the first table", "", "", {}, 0},
      {"the device's first language with a table", "", "", {"fr_FR", "es-419", "vi_VN"}, 2},
      {"a bare, upper-case locale", "", "", {"VI"}, 1},
      {"the stored choice beats the device", "", "es", {"vi_VN"}, 2},
      {"a stored code without a table: the device", "", "xx", {"vi_VN"}, 1},
      {"the flag beats everything", "vi", "es", {"es_ES"}, 1},
      {"a flag without a table: the stored choice", "fr", "es", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table() = MutilLanguage();
    table().listLang = {"en", "vi", "es"};
    engine::Preferences::SetString(MutilLanguage::kLangKey, c.stored);
    table().startLang(c.locales, c.forced);
    EXPECT_EQ(table().idxLang, c.idxLang);
    EXPECT_EQ(engine::Preferences::GetString(MutilLanguage::kLangKey), c.stored) << "only the player's choice is stored";
  }
}

TEST_F(Localisation, KeyedGettersUseTheirKeyAndPlaceholdersAreFilled) {
  table().listLang = {"en", "vi"};
  table().idxLang = 1;
  table().listString["countdown"].listValue = {
      {"en", "Closes in {0} s"}, {"vi", "Đóng sau {0} giây"}, {"default", "Closes in {0} s"}};
  EXPECT_EQ(MutilLanguage::getStringWithKey("countdown", "fallback"), "Đóng sau {0} giây");
  EXPECT_EQ(MutilLanguage::fillPlaceholders(MutilLanguage::getStringWithKey("countdown", ""), {"5"}), "Đóng sau 5 giây");
  EXPECT_EQ(MutilLanguage::fillPlaceholders("{1} of {0}, {1}; {2}", {"a", "b"}), "b of a, b; {2}");
  EXPECT_EQ(MutilLanguage::fillPlaceholders("{0}", {"{0}{0}"}), "{0}{0}") << "an argument is not filled again";
  engine::TextLabel* label = world.CreateNode("Label")->AddComponent<engine::TextLabel>();
  MutilLanguage::setTextWithKey(label, "countdown", "fallback");
  EXPECT_EQ(label->text, "Đóng sau {0} giây");
}

TEST_F(Localisation, SetLangRefreshesEveryLiveTextButNotADestroyedOne) {
  table().listLang = {"en", "fr"};
  table().listString["play"].listValue = {{"en", "Play"}, {"fr", "Jouer"}};
  TextMutil* kept = AddText("play");
  TextMutil* gone = AddText("play");
  world.Destroy(gone->node());
  // By the end of this step the destroyed text must have left the registry, or the refresh below
  // would reach for it.
  world.Step();
  ASSERT_EQ(table().listTxt.size(), 1u);
  table().setLang(1);
  EXPECT_EQ(Shown(kept), "Jouer");
  // Going back shows that the refresh looks the key up anew instead of working from the text on
  // display.
  table().setLang(0);
  EXPECT_EQ(Shown(kept), "Play");
}

TEST_F(Localisation, PlainSettersSkipThePlaceholderOnly) {
  engine::TextLabel* label = world.CreateNode("Label")->AddComponent<engine::TextLabel>();
  label->text = "before";
  // The placeholder means "leave the label as it is". An empty string, further down, is a real
  // value and clears the label.
  MutilLanguage::setText(label, MutilLanguage::kNoText);
  EXPECT_EQ(label->text, "before");
  MutilLanguage::setTextWithKey(label, "any", MutilLanguage::kNoText);
  EXPECT_EQ(label->text, "before");
  MutilLanguage::setTextWithKey(label, "any", "Hello");
  EXPECT_EQ(label->text, "Hello");
  MutilLanguage::setText(label, "");
  EXPECT_EQ(label->text, "");
  MutilLanguage::setText(nullptr, "no element");  // nothing to write into, nothing happens
  // "any" has no entry in the table, so the caller's fallback comes back.
  EXPECT_EQ(MutilLanguage::getStringWithKey("any", "fallback"), "fallback");
}

TEST_F(Localisation, InitResLoadsTheShippedTablesWithEnglishAsEveryKeysFallback) {
  engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  table().initRes();
  EXPECT_EQ(table().listLang, MutilLanguage::kShippedLangs);
  EXPECT_TRUE(log.Contains("mysdk: nim initRes " + std::to_string(table().listString.size())));
  ASSERT_TRUE(table().listString.count("pause_title"));
  EXPECT_EQ(table().listString["pause_title"].listValue["default"], "Paused");
  table().initRes();
  EXPECT_EQ(table().listLang.size(), 3u) << "loaded once";
}

// Each table has a text for every key of the others, with the same placeholders.
TEST_F(Localisation, TheShippedTablesHaveTheSameKeysAndPlaceholders) {
  engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  table().initRes();
  auto placeholders = [](const std::string& text) {
    std::string marks;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) marks += text.substr(at, 3);
    std::sort(marks.begin(), marks.end());
    return marks;
  };
  for (const auto& [key, item] : table().listString)
    for (const std::string& lang : MutilLanguage::kShippedLangs) {
      const auto text = item.listValue.find(lang);
      ASSERT_NE(text, item.listValue.end()) << key << " has no " << lang << " text";
      EXPECT_FALSE(text->second.empty()) << key << " in " << lang;
      EXPECT_EQ(placeholders(text->second), placeholders(item.listValue.at("en"))) << key << " in " << lang;
    }
}

TEST_F(Localisation, AnUnreadableTableIsLoggedAndItsTextsFallBackToEnglish) {
  TempDir assets;
  std::filesystem::create_directories(assets.Join("Brixel/Lang"));
  engine::Files::WriteAllText(assets.Join("Brixel/Lang/en.json"), R"({"play": "Play", "bad": 3})");
  engine::Files::WriteAllText(assets.Join("Brixel/Lang/vi.json"), "{not json");
  engine::Files::WriteAllText(assets.Join("Brixel/Lang/es.json"), R"({"play": "Jugar"})");
  engine::Resources::SetRoot(assets.Path());
  table().initRes();
  engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  EXPECT_TRUE(log.Contains("mysdk: text table vi cannot be read"));
  EXPECT_TRUE(log.Contains("bad is not a text"));
  EXPECT_EQ(table().listLang, (std::vector<std::string>{"en", "es"}));
  table().startLang({"vi_VN"});
  EXPECT_EQ(table().idxLang, 0) << "no Vietnamese table: English";
  EXPECT_EQ(MutilLanguage::getStringWithKey("play", ""), "Play");
}

}  // namespace
