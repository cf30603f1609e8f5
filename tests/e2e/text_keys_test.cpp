// Every fixed text of the game screen follows the language table; the texts the code writes
// (numbers, names, countdowns, rows filled from the mission record) carry no key, or a language
// change would overwrite them.
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/text_label.h"
#include "game/flow/score_manager.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/games_service/leaderboard_screen.h"
#include "app/scene/tutorial_caption.h"
#include "sdk/localisation/mutil_language.h"
#include "sdk/localisation/text_mutil.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

// The labels the code writes, by node path.
const std::set<std::string> kCodeWritten = {
    "Gameplay/Content/TopPanel/ChangeBtn/Badge/Count",
    "Gameplay/Content/SecondChance/SecondChancePanel/Card/Countdown/Seconds",
    "Gameplay/Content/SecondChance/SecondChancePanel/Card/Score",
    "Gameplay/MissionsCanvas/MissionsPanel/Card/Summary",
    "Gameplay/MissionsCanvas/MissionsPanel/Card/Viewport/Content/Mission(Clone)/Name",
    "Gameplay/MissionsCanvas/MissionsPanel/Card/Viewport/Content/Mission(Clone)/Info",
    "Gameplay/MissionsCanvas/MissionsPanel/Card/Viewport/Content/Mission(Clone)/Progress/Percent",
    "Gameplay/MissionsCanvas/MissionsPanel/Card/Viewport/Content/Mission(Clone)/UseButton/Label",
    "Gameplay/MissionsCanvas/MissionLog/Name",
    "Gameplay/MissionsCanvas/MissionLog/Info",
    "PackageOverlays/Ads/Banner/Text",
    "PackageOverlays/Ads/AdOverlay/Network",
    "PackageOverlays/Ads/AdOverlay/Personalised",
    "PackageOverlays/Ads/AdOverlay/Countdown",
    // each language in its own name, whatever the language in force
    "Gameplay/Pause/Frame/Card/Languages/Lang_en/Name",
    "Gameplay/Pause/Frame/Card/Languages/Lang_vi/Name",
    "Gameplay/Pause/Frame/Card/Languages/Lang_es/Name",
};

// The language table and the package screens are reached through statics and outlive a test's
// world, so this fixture empties them after each test.
class TextKeys : public GameScene {
 protected:
  // Runs before the base teardown, so the package screens are closed while the fixture's scene is
  // still up.
  void TearDown() override {
    sdk::MutilLanguage& table = sdk::MutilLanguage::Instance();
    table.listString.clear();
    table.listLang.clear();
    // Set directly, not through setLang, which would push a language change to the labels still
    // alive.
    table.idxLang = 0;
    adnet::AdScreen::Clear();
    games_service::LeaderboardScreen::Hide();
    GameScene::TearDown();
  }

  // Every label under the scene's roots, shown or hidden.
  std::vector<engine::TextLabel*> Labels() const {
    // One vector is handed to each root in turn and gathers the labels of all of them. The flag
    // true takes in inactive nodes; without it the closed panels would go unchecked.
    std::vector<engine::TextLabel*> labels;
    for (const auto& root : world->Roots()) root->GetComponentsInChildren(labels, true);
    return labels;
  }
};

TEST_F(TextKeys, EveryFixedTextHasAKeyAndNoCodeWrittenTextHasOne) {
  Launch();  // the first run: the tutorial caption is showing its first line
  RunUntilOpen();
  games_service::LeaderboardScreen::Show();
  adnet::AdScreen::OpenOverlay(adnet::AdScreen::NewId(), "Network B", adnet::OverlayKind::RewardedVideo, 5, [](bool) {});
  world->Instantiate(Find<game::ScoreManager>()->_comboEffect, world->FindNode("Gameplay"));  // made per combo
  adnet::AdScreen::PutBanner({adnet::AdScreen::NewId(), "Network A", "unit", adnet::ScreenEdge::Bottom, 320, 50});
  world->Step();

  std::set<std::string> seen;
  for (engine::TextLabel* label : Labels()) {
    const std::string path = PathOf(label->node());
    const auto* mutil = label->node()->GetComponent<sdk::TextMutil>();
    const bool keyed = mutil && !mutil->key.empty();
    seen.insert(path);
    if (kCodeWritten.count(path)) {
      EXPECT_FALSE(keyed) << path << " is written by the code: a language change would overwrite it";
    } else {
      EXPECT_TRUE(keyed) << path << " (\"" << label->text << "\") has no localisation key";
    }
    if (keyed) {
      EXPECT_TRUE(sdk::MutilLanguage::Instance().lookup(mutil->key)) << mutil->key << " has no text in the tables";
    }
  }
  for (const std::string& path : kCodeWritten) EXPECT_TRUE(seen.count(path)) << "stale allow-list entry " << path;
  for (const char* hidden : {"Gameplay/GameOver/Frame/Card/Title", "Gameplay/Pause/Frame/Card/Title",
                             "Gameplay/ComboEffect(Clone)/Word", "Gameplay/Content/BoardFrame/ComboCrashEffect/3/Text"})
    EXPECT_TRUE(seen.count(hidden)) << "hidden, and walked with the rest: " << hidden;
}

TEST_F(TextKeys, EveryTutorialLineHasATextInTheTables) {
  sdk::MutilLanguage::Instance().initRes();
  for (const char* level : {"Tut_1", "Tut_2", "Tut_3"})
    for (const bool placed : {false, true}) {
      const auto line = app::TutorialCaption::Line(level, placed);
      EXPECT_EQ(sdk::MutilLanguage::getStringWithKey(line.key, "none"), line.text) << line.key;
    }
}

TEST_F(TextKeys, ALanguageTableEntryDrivesTheLabelItNamesAndTheTutorialLine) {
  Launch();
  RunUntilOpen();
  engine::TextLabel* title = world->FindNode("Gameplay/Pause/Frame/Card/Title")->GetComponent<engine::TextLabel>();
  engine::TextLabel* caption = world->FindNode("Gameplay/Content/BoardFrame/TutorialCaption")->GetComponent<engine::TextLabel>();
  engine::TextLabel* resume = world->FindNode("Gameplay/Pause/Frame/Card/Resume/Caption")->GetComponent<engine::TextLabel>();
  ASSERT_EQ(title->text, "Paused");
  ASSERT_EQ(caption->text, "Drag the piece into the glowing row");

  sdk::MutilLanguage& table = sdk::MutilLanguage::Instance();
  // setLang takes an index into listLang, so setLang(1) selects "xx". An entry then looks for the
  // text under that code, and "default" stands in where the code is absent, as for the tutorial
  // line below.
  table.listLang = {"en", "xx"};
  table.listString["pause_title"].listValue = {{"xx", "Pausa"}};
  table.listString["tutorial_1_drag"].listValue = {{"default", "Trascina il pezzo"}};
  table.setLang(1);
  // No step has run since setLang, so a label on show has to change within that call.
  EXPECT_EQ(caption->text, "Trascina il pezzo") << "the tutorial line in force follows the table";
  // The title sits in an inactive panel, so its text is checked only after the panel is activated
  // and a step has let it start.
  world->FindNode("Gameplay/Pause")->SetActive(true);  // a panel never shown yet takes the language as it starts
  world->Step();
  EXPECT_EQ(title->text, "Pausa");
  EXPECT_EQ(resume->text, "Resume") << "a key without an entry keeps the screen's text";

  table.setLang(0);  // "en" has no text for pause_title and no default
  EXPECT_EQ(title->text, "Pausa") << "a lookup that finds nothing leaves the label as it was";
}

}  // namespace
