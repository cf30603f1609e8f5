#include <gtest/gtest.h>

#include "packages/adnet_a/rewarded_ad.h"
#include "packages/adnet_a/interstitial_ad.h"
#include "tests/packages/adnet_fixture.h"

namespace {

using adnet::AdScreen;
using adnet::OverlayKind;

class AdNetScreen : public AdNetStandIn {
 protected:
  void SetUp() override {
    AdNetStandIn::SetUp();
    Synchronous(adnet_a::Network());
  }
};

TEST_F(AdNetScreen, RewardedVideoCanBeSkippedButNotClosedBeforeItsEnd) {
  adnet_a::RewardedAd ad("gift");
  int rewards = 0, closes = 0;
  ad.On().userEarnedReward.Subscribe([&](const adnet_a::Reward&) { ++rewards; });
  ad.On().closed.Subscribe([&] { ++closes; });
  ad.LoadAd({});
  ad.Show();
  const auto overlay = AdScreen::Overlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->network, "Network A");
  EXPECT_EQ(overlay->secondsLeft, 1);
  EXPECT_FALSE(overlay->canClose);
  EXPECT_TRUE(overlay->canSkip);
  // Has no effect while the countdown has a second left, so the overlay must still be up
  // afterwards.
  AdScreen::PressClose();
  EXPECT_TRUE(AdScreen::Overlay()) << "the countdown is still running";
  // Skipping ends the showing early: the closed event comes once, and no reward is given.
  AdScreen::PressSkip();
  EXPECT_FALSE(AdScreen::Overlay());
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdNetScreen, FullScreenAdCannotBeSkipped) {
  adnet_a::InterstitialAd ad("full");
  ad.LoadAd({});
  ad.Show();
  ASSERT_TRUE(AdScreen::Overlay());
  EXPECT_EQ(AdScreen::Overlay()->kind, OverlayKind::FullScreen);
  EXPECT_FALSE(AdScreen::Overlay()->canSkip);
  // The press must be ignored, since this kind of overlay offers no skip.
  AdScreen::PressSkip();
  EXPECT_TRUE(AdScreen::Overlay());
}

TEST_F(AdNetScreen, ASecondShowWhileAnOverlayIsUpFailsToShow) {
  // Both ads get loaded, so the second can fail only because the screen is taken, not for want of
  // an ad.
  adnet_a::InterstitialAd first("full"), second("full");
  std::string error;
  second.On().failedToShow.Subscribe([&](const std::string& e) { error = e; });
  first.LoadAd({});
  second.LoadAd({});
  // Read after loading, so the change seen below comes from the showing.
  const auto version = AdScreen::Version();
  first.Show();
  EXPECT_NE(AdScreen::Version(), version);
  second.Show();
  EXPECT_FALSE(error.empty());
}

TEST_F(AdNetScreen, ShowWithoutALoadedAdFailsToShow) {
  adnet_a::RewardedAd ad("gift");
  bool failed = false;
  ad.On().failedToShow.Subscribe([&](const std::string&) { failed = true; });
  ad.Show();
  // The failure is reported through the event, and no overlay appears.
  EXPECT_TRUE(failed);
  EXPECT_FALSE(AdScreen::Overlay());
}

TEST_F(AdNetScreen, ShowingThatEndsByItselfReportsTheConfiguredOutcome) {
  for (const bool earned : {true, false}) {
    adnet_a::Network().Configure(
        [&](adnet::Behaviour& b) { b.reward = earned ? adnet::RewardOutcome::Earned : adnet::RewardOutcome::Skipped; });
    adnet_a::RewardedAd ad("gift");
    std::vector<std::string> events;
    ad.On().opening.Subscribe([&] { events.push_back("opening"); });
    ad.On().userEarnedReward.Subscribe([&](const adnet_a::Reward&) { events.push_back("reward"); });
    ad.On().closed.Subscribe([&] { events.push_back("closed"); });
    ad.LoadAd({});
    ad.Show();
    const std::vector<std::string> expected =
        earned ? std::vector<std::string>{"opening", "reward", "closed"} : std::vector<std::string>{"opening", "closed"};
    EXPECT_EQ(events, expected);
  }
}

}  // namespace
