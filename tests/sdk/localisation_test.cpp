// The language table and the texts that follow it: lookups with their fallbacks, the plain
// setters' "no text" placeholder, and the registry that a language change refreshes.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/text_label.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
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

TEST_F(Localisation, SetLangWithAnEmptyTableStoresTheIndexAndChangesNothing) {
  TextMutil* a = AddText("a", "First");
  TextMutil* b = AddText("b", "Second");
  // There are no languages, so 2 is out of range, yet it is kept and saved without a check.
  table().setLang(2);
  EXPECT_EQ(table().idxLang, 2);
  // The fallback of -1 differs from 2, so a value that was not saved would show.
  EXPECT_EQ(engine::Preferences::GetInt(MutilLanguage::kLangKey, -1), 2);
  EXPECT_EQ(table().listTxt.size(), 2u);
  EXPECT_EQ(Shown(a), "First");
  EXPECT_EQ(Shown(b), "Second");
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

TEST_F(Localisation, InitResLoadsNothing) {
  MutilLanguage::Instance().initRes();
  EXPECT_TRUE(log.Contains("mysdk: nim initRes 0"));
  EXPECT_TRUE(table().listString.empty());
}

}  // namespace
