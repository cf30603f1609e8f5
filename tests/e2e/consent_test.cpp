// The player's privacy choices before ads and analytics: the consent panel in the consent regions,
// the wait for the country on a first start, the flags every network starts with, child-directed
// games, a changed answer and a raised consent version.
#include <chrono>
#include <string>
#include <thread>

#include <algorithm>

#include "app/autoplay.h"
#include "engine/core/log.h"
#include "game/flow/consent.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "packages/cloud/analytics.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/ads/ads_debug_overlay.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/url_opener.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;
using sdk::ConsentHelper;

namespace {

class Consent : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    storedCountry.clear();  // a first start: the device plugin is asked
    SetVideoFill(100);
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::Reset();
    device_plugin::PluginControl::SetSynchronous(true);
    sdk::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    GameScene::TearDown();
    sdk::UrlOpener::SetHandler(nullptr);
    device_plugin::PluginControl::Reset();
    nimbra::testing::Reset();
    for (adnet::Network* n : StandInNetworks()) n->Reset();
    adnet::AdScreen::Clear();
  }

  void LaunchIn(const std::string& country, const std::string& remoteValues = "") {
    if (!remoteValues.empty()) engine::Files::WriteAllText(data.Join("remote_config.json"), remoteValues);
    device_plugin::PluginControl::SetCountry(country);
    Launch();
    StepFor(0.5);  // the country answer, the first fetch, the panel's pop-in
  }

  static int AdRequests() {
    int count = 0;
    for (adnet::Network* n : StandInNetworks()) count += n->LoadRequests();
    return count;
  }
  // Every network has been given exactly this: personalised or not.
  static void ExpectNetworksPersonalise(bool personalised, bool childDirected) {
    for (adnet::Network* n : StandInNetworks()) {
      EXPECT_GE(n->PrivacyCalls(), 1) << n->DisplayName();
      EXPECT_EQ(n->CurrentPrivacy().Personalises(), personalised) << n->DisplayName();
      EXPECT_EQ(n->CurrentPrivacy().childDirected, childDirected) << n->DisplayName();
    }
  }

  // The ads debug overlay has a line with this text.
  static bool DebugShows(const std::string& text) {
    for (const std::string& line : sdk::adsDebugLines(*sdk::AdsHelper::Instance()))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::Node* Panel() const { return world->FindNode("Gameplay/Consent"); }
  bool PanelShown() const { return Panel()->ActiveInHierarchy(); }
  engine::Node* Button(const std::string& path) const { return Panel()->FindChild("Frame/Card/" + path); }
  void TapButton(const std::string& path) { Tap(Button(path)->WorldPosition()); }

  // Taps the answers into the panel the way a player does, and saves them.
  void Answer(bool personalisedAds, bool analytics) {
    ASSERT_TRUE(PanelShown());
    if (Button("AdsChoice")->ActiveInHierarchy()) TapButton(personalisedAds ? "AdsChoice/Yes" : "AdsChoice/No");
    TapButton(analytics ? "AnalyticsChoice/Yes" : "AnalyticsChoice/No");
    TapButton("Save");
    StepFor(0.5);
  }

  std::vector<std::string> opened;
};

TEST_F(Consent, FirstStartInAConsentRegionAsksBeforeAnyAdRequestOrEvent) {
  struct Case {
    bool personalisedAds, analytics;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string("ads ") + (c.personalisedAds ? "yes" : "no") + ", analytics " + (c.analytics ? "yes" : "no"));
    FreshInstall();
    for (adnet::Network* n : StandInNetworks()) n->Reset();
    LaunchIn("de");
    ASSERT_TRUE(PanelShown());
    StepFor(1);
    EXPECT_EQ(AdRequests(), 0);
    for (adnet::Network* n : StandInNetworks()) EXPECT_EQ(n->PrivacyCalls(), 0) << n->DisplayName();
    EXPECT_FALSE(EventLogged(nimbra::Analytics::kEventLogin));
    EXPECT_TRUE(DebugShows("consent: region yes, waiting for the answer"));

    opened.clear();
    TapButton("PrivacyPage");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://privacy.example.com/brixel");
    Answer(c.personalisedAds, c.analytics);

    EXPECT_FALSE(PanelShown());
    ExpectNetworksPersonalise(c.personalisedAds, false);
    EXPECT_GT(AdRequests(), 0);
    EXPECT_TRUE(DebugShows(std::string("consent: region yes, personalised ") + (c.personalisedAds ? "yes" : "no") +
                           ", analytics " + (c.analytics ? "yes" : "no") + ", child-directed no"));
    // The event that waited goes out after a yes; after a no it and every later one are dropped.
    sdk::NIMhelper::Instance()->logEvent("Restart_in_pause");
    EXPECT_EQ(EventLogged(nimbra::Analytics::kEventLogin), c.analytics);
    EXPECT_EQ(EventLogged("Restart_in_pause"), c.analytics);
    EXPECT_EQ(Preferences::GetInt(ConsentHelper::kAdsKey), c.personalisedAds ? 1 : 0);
    EXPECT_EQ(Preferences::GetInt(ConsentHelper::kAnalyticsKey), c.analytics ? 1 : 0);

    // Asked once: a later start goes ahead with the stored answers.
    Launch();
    StepFor(0.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ConsentHelper::Instance()->known());
    ExpectNetworksPersonalise(c.personalisedAds, false);
  }
}

TEST_F(Consent, OutsideTheRegionsTheAdsFollowTheCountryAnswerWithoutAPanel) {
  device_plugin::PluginControl::SetSynchronous(false);
  device_plugin::PluginControl::SetLatencyMs(0);
  engine::LogCapture log;
  device_plugin::PluginControl::SetCountry("us");
  Launch();
  for (int i = 0; i < 200 && !ConsentHelper::Instance()->known(); ++i) {
    world->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  StepFor(0.3);
  EXPECT_FALSE(PanelShown());
  EXPECT_GT(AdRequests(), 0);
  ExpectNetworksPersonalise(true, false);
  EXPECT_TRUE(EventLogged(nimbra::Analytics::kEventLogin));
  // The banner the game asked for on its first frame went out once the country was known.
  const auto& lines = log.Lines();
  const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  EXPECT_LT(at("mysdk: countryId=us"), at("mysdk: ads helper showBannerCircle isBannerCircle=0"));
  EXPECT_LT(at("mysdk: ads helper showBanner 2"), at("mysdk: countryId=us"));
}

TEST_F(Consent, WithoutACountryAnswerTheWaitEndsAfterFiveSecondsAsInAConsentRegion) {
  device_plugin::PluginControl::SetSynchronous(false);
  device_plugin::PluginControl::SetLatencyMs(60000);
  LaunchIn("us");
  StepFor(ConsentHelper::kCountryWaitSeconds - 0.6);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(AdRequests(), 0);
  StepFor(0.5);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(ConsentHelper::Instance()->inConsentRegion());
  EXPECT_EQ(AdRequests(), 0);
  Answer(true, true);
  ExpectNetworksPersonalise(true, false);
  EXPECT_GT(AdRequests(), 0);
}

TEST_F(Consent, AChildDirectedGameIsNeverPersonalisedAndNotAskedAboutAds) {
  for (const char* country : {"de", "us"}) {
    SCOPED_TRACE(country);
    FreshInstall();
    LaunchIn(country, R"({"child_directed": "1"})");
    if (std::string(country) == "de") {
      ASSERT_TRUE(PanelShown());
      EXPECT_FALSE(Button("AdsChoice")->ActiveInHierarchy());
      Answer(true, true);
    }
    EXPECT_FALSE(PanelShown());
    ExpectNetworksPersonalise(false, true);
    EXPECT_EQ(Preferences::GetInt(ConsentHelper::kChildDirectedKey), 1);
  }
}

TEST_F(Consent, APrivacyButtonInThePauseReopensTheChoicesAndAChangeReachesTheNetworks) {
  Preferences::Open(data.Join("prefs.db"));  // past the tutorial, which covers the pause button
  Preferences::SetInt("StartRunGame", 1);
  Preferences::SetInt("TutCount", 4);
  Preferences::Close();
  LaunchIn("gb");
  Answer(true, true);
  ExpectNetworksPersonalise(true, false);
  RunUntilOpen();
  Tap(world->FindNode("Gameplay/Content/TopPanel/PauseButton")->WorldPosition());
  StepFor(0.5);
  Tap(world->FindNode("Gameplay/Pause/Frame/Card/Privacy")->WorldPosition());
  StepFor(0.5);
  ASSERT_TRUE(PanelShown());
  // The panel opens with the choices in force; ads and analytics go on meanwhile.
  EXPECT_TRUE(Find<game::UI::Consent>()->PersonalisedAds);
  Answer(false, true);
  ExpectNetworksPersonalise(false, false);
  EXPECT_EQ(Preferences::GetInt(ConsentHelper::kAdsKey), 0);
  // Network A's native ads come through the device plugin, which takes no flags: none now.
  engine::LogCapture log;
  world->Step();
  EXPECT_TRUE(world->FindNode("Gameplay/Pause")->ActiveInHierarchy());
  Tap(world->FindNode("Gameplay/Pause/Frame/Card/Resume")->WorldPosition());
  StepFor(0.5);
  Tap(world->FindNode("Gameplay/Content/TopPanel/PauseButton")->WorldPosition());
  EXPECT_TRUE(log.Contains("mysdk: neta showNative refused: personalised ads not allowed"));
}

TEST_F(Consent, TheBuiltInPlayerAnswersThePanelAndPlaysOn) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    FreshInstall();
    LaunchIn("ch");
    app::Autoplay bot(*world, app::ChosenMoves(7), 2);
    bot.SetConsentAnswer(yes);
    for (int i = 0; i < 1500 && !bot.Finished(); ++i) world->Step();
    EXPECT_EQ(bot.MovesPlayed(), 2);
    EXPECT_FALSE(PanelShown());
    ExpectNetworksPersonalise(yes, false);
    EXPECT_EQ(ConsentHelper::Instance()->analyticsAllowed(), yes);
  }
}

TEST_F(Consent, ARaisedConsentVersionAsksAgainOnce) {
  LaunchIn("fr");
  Answer(true, true);
  EXPECT_EQ(Preferences::GetInt(ConsentHelper::kAnsweredVersionKey), 1);

  {
    engine::LogCapture log;  // a value that is not a version is logged and changes nothing
    LaunchIn("fr", R"({"consent_version": "two"})");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log.Contains("mysdk: consent remote value \"consent_version\" is not an integer: \"two\"; ignored"));
  }
  nimbra::testing::Reset();
  nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
  LaunchIn("fr", R"({"consent_version": "2"})");
  ASSERT_TRUE(PanelShown());
  Answer(false, false);
  EXPECT_EQ(Preferences::GetInt(ConsentHelper::kAnsweredVersionKey), 2);
  ExpectNetworksPersonalise(false, false);

  nimbra::testing::Reset();
  nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
  LaunchIn("fr");
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(ConsentHelper::Instance()->known());
}

}  // namespace
