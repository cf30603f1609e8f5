#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/ads_net_e.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using namespace sdk;

class AdsNetETest : public adnettest::AdNetScene {
 protected:
  AdsNetE* net = AddAdapter<AdsNetE>();
};

TEST_F(AdsNetETest, FullScreenAdReadsLoadedUntilItCloses) {
  net->loadFull(nullptr);
  ASSERT_TRUE(net->showFull(outcomes.Callback()));
  EXPECT_TRUE(net->isFullLoaded());
  Steps(3);
  EXPECT_TRUE(net->isFullLoaded());
  adnet::AdScreen::EndOverlay(true);
  // The flag drops as soon as the overlay ends, before the frame that delivers AD_CLOSE.
  EXPECT_FALSE(net->isFullLoaded());
  Steps(1);
  EXPECT_THAT(outcomes.states, ElementsAre(AD_CLOSE));
  EXPECT_FALSE(outcomes.offMainThread);
  EXPECT_EQ(log.Count("mysdk: nete full HandleInterstitialClosed 1"), 1u);
}

TEST_F(AdsNetETest, RewardedVideoReportsRewardThenCloseOnTheMainThread) {
  for (const bool watched : {true, false}) {
    adnettest::Outcomes shown;
    net->loadGift(nullptr);
    ASSERT_TRUE(net->showGift(shown.Callback()));
    EXPECT_EQ(adnet::AdScreen::Overlay()->kind, adnet::OverlayKind::RewardedVideo);
    adnet::AdScreen::EndOverlay(watched);
    Steps(1);
    // An unwatched video gives AD_REWARD_FAIL before AD_CLOSE, so a caller gets two outcomes
    // either way.
    EXPECT_THAT(shown.states, ElementsAre(watched ? AD_REWARD_OK : AD_REWARD_FAIL, AD_CLOSE));
    EXPECT_FALSE(shown.offMainThread);
  }
  EXPECT_EQ(log.Count("mysdk: nete rw HandleRewardedVideoAdComplete"), 1u);
}

TEST_F(AdsNetETest, RewardedAttemptLeavesTheFullScreenFlagsAlone) {
  net->loadFull(nullptr);
  // Silenced only after the full-screen ad has loaded: the gift attempt then stays open, and a
  // flag shared by the two kinds would show up below.
  adnet_e::Network().Configure([](adnet::Behaviour& b) { b.loadAnswers = false; });
  net->loadGift(nullptr);
  EXPECT_TRUE(net->giftLoading());
  EXPECT_TRUE(net->isFullLoaded());
  EXPECT_FALSE(net->fullLoading());
}

TEST_F(AdsNetETest, FailedLoadLogsThePackagesMessageAndRetriesOnce) {
  adnet_e::Network().Configure([](adnet::Behaviour& b) { b.fillPercent = 0; });
  net->loadFull(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL));
  // The first try and its retry both log the message, while the callback above gets a single
  // AD_LOAD_FAIL.
  EXPECT_EQ(log.Count("mysdk: nete HandleInterstitialAdDidFailWithError=no fill"), 2u);
}

TEST_F(AdsNetETest, BannerLoadsByShowingItself) {
  EXPECT_FALSE(net->showBanner(0, outcomes.Callback()));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].edge, adnet::ScreenEdge::Top);
  net->hideBanner();
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
  EXPECT_TRUE(net->showBanner(0, nullptr));
  EXPECT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(log.Count("mysdk: nete HandleBannerAdLoaded"), 1u) << "a banner shown again is no new load";
}

TEST_F(AdsNetETest, BannerLoadedWhileNotWantedIsHidden) {
  // No showBanner came before, so the banner counts as loaded but is taken off the screen again.
  net->loadBanner(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  EXPECT_EQ(log.Count("mysdk: nete BannerAdLoaded hide"), 1u);
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
}

}  // namespace
