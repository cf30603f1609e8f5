#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "engine/gfx/screen.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/ads/ads_net_a.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace sdk;

// The using-declaration makes isRewardCom public in this subclass, so a test can check the flag
// directly.
struct ProbeA : AdsNetA {
  using AdsNetA::isRewardCom;
};

class AdsNetATest : public adnettest::AdNetScene {
 protected:
  // GoogleTest builds a new fixture object for each test, so each test gets an adapter of its own.
  ProbeA* net = AddAdapter<ProbeA>();
};

TEST_F(AdsNetATest, RewardedVideoReportsOpenedThenRewardThenCloseOnTheMainThread) {
  struct Case {
    bool watchedToEnd;
    AD_State reward;
    const char* line;
  };
  for (const Case c :
       {Case{true, AD_REWARD_OK, "mysdk: neta rw _cbAD reward"}, Case{false, AD_REWARD_FAIL, "mysdk: neta rw _cbAD fail"}}) {
    adnettest::Outcomes shown;
    adnettest::Outcomes load;
    net->loadGift(load.Callback());
    ASSERT_TRUE(net->isGiftloaded());
    ASSERT_TRUE(net->showGift(shown.Callback()));
    auto overlay = adnet::AdScreen::Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->network, "Network A");
    EXPECT_EQ(overlay->kind, adnet::OverlayKind::RewardedVideo);
    log.Clear();
    adnet::AdScreen::EndOverlay(c.watchedToEnd);
    EXPECT_TRUE(shown.states.empty()) << "outcomes wait for the dispatcher";
    Steps(1);
    EXPECT_THAT(shown.states, ElementsAre(AD_SHOW, c.reward, AD_CLOSE));
    EXPECT_FALSE(shown.offMainThread);
    EXPECT_FALSE(net->isRewardCom);
    std::vector<std::string> expected;
    if (c.watchedToEnd) expected.push_back("mysdk: neta rw HandleRewardBasedVideoRewarded");
    expected.insert(expected.end(),
                    {"mysdk: neta rw HandleRewardBasedVideoClosed", "mysdk: neta rw _cbAD != null", c.line,
                     "mysdk: neta rw HandleRewardBasedVideoClosed1", "mysdk: neta rw HandleRewardBasedVideoClosed2"});
    EXPECT_THAT(LinesStarting("mysdk: neta rw"), ElementsAreArray(expected));
  }
}

TEST_F(AdsNetATest, RewardedVideoThatFailsToShowLeavesTheRequestOpen) {
  adnet_a::Network().Configure([](adnet::Behaviour& b) { b.showFails = true; });
  net->loadGift(nullptr);
  // The result true means that the show was started, not that an outcome will follow: the failure
  // comes later, is logged, and the callback stays uncalled. The video is used up all the same.
  ASSERT_TRUE(net->showGift(outcomes.Callback()));
  Steps(2);
  EXPECT_TRUE(outcomes.states.empty());
  EXPECT_TRUE(log.Count("mysdk: neta rw HandleRewardBasedVideoFailToShow") == 1);
  EXPECT_FALSE(net->isGiftloaded());
  EXPECT_FALSE(adnet::AdScreen::Overlay());
}

TEST_F(AdsNetATest, FullScreenLoadThatAlwaysFailsAsksTwiceThenAnswersFail) {
  adnet_a::Network().Configure([](adnet::Behaviour& b) { b.fillPercent = 0; });
  net->loadFull(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL));
  // One failure leads to one more attempt, and the caller hears a single AD_LOAD_FAIL after the
  // second.
  EXPECT_EQ(adnet_a::Network().LoadRequests(), 2);
  EXPECT_EQ(log.Count("mysdk: neta HandleInterstitialFailedToLoad"), 2u);
  EXPECT_EQ(log.Count("mysdk: neta tryLoadFull over try"), 1u);
  EXPECT_FALSE(net->fullLoading());
}

TEST_F(AdsNetATest, LoadThatNeverAnswersFailsAfterTwoTimeOuts) {
  adnet_a::Network().Configure([](adnet::Behaviour& b) { b.loadAnswers = false; });
  net->loadGift(outcomes.Callback());
  // Two attempts run out one after the other, each after loadTimeoutSeconds at 60 steps a second;
  // the extra five steps are slack.
  Steps(static_cast<int>(net->loadTimeoutSeconds * 60) * 2 + 5);
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL));
  EXPECT_EQ(adnet_a::Network().LoadRequests(), 2);
  EXPECT_FALSE(net->giftLoading());
}

TEST_F(AdsNetATest, FullScreenAdClosesWithCloseOnTheMainThread) {
  net->loadFull(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  EXPECT_EQ(log.Count("mysdk: neta HandleInterstitialLoaded"), 1u);
  adnettest::Outcomes shown;
  ASSERT_TRUE(net->showFull(shown.Callback()));
  EXPECT_EQ(log.Count("mysdk: neta showFull 1"), 1u);
  // The loaded state ends with the show and not with the close, so the same ad cannot be shown
  // twice.
  EXPECT_FALSE(net->isFullLoaded());
  adnet::AdScreen::EndOverlay(true);
  Steps(1);
  EXPECT_THAT(shown.states, ElementsAre(AD_CLOSE));
  EXPECT_FALSE(shown.offMainThread);
  EXPECT_EQ(log.Count("mysdk: neta full HandleInterstitialClosed"), 1u);
}

TEST_F(AdsNetATest, EveryRequestCarriesTheTestDevice) {
  net->loadFull(nullptr);
  const auto ids = adnet_a::LastRequest().testDeviceIds;
  ASSERT_THAT(ids, ElementsAre(std::string(AdsNetA::kTestDeviceId)));
  // The id must be 32 characters, each a digit or an upper-case letter from A to F; lower-case
  // hexadecimal would fail.
  ASSERT_EQ(ids[0].size(), 32u);
  for (char c : ids[0]) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << ids[0];
}

TEST_F(AdsNetATest, BannerSizeFollowsTypeBanner) {
  engine::Screen::Set(1080, 1920);
  engine::Screen::safeArea.width = 1080;
  adnet_a::SetDeviceScale(2.625f);
  struct Case {
    int typeBanner, widthDp, heightDp;
  };
  for (const Case c : {Case{0, 320, 50}, Case{1, 0, 50}, Case{2, 411, 61}}) {
    SCOPED_TRACE("typeBanner " + std::to_string(c.typeBanner));
    net->typeBanner = c.typeBanner;
    EXPECT_FALSE(net->showBanner(1, nullptr));
    const auto banners = adnet::AdScreen::Banners();
    ASSERT_EQ(banners.size(), 1u) << c.typeBanner;
    EXPECT_EQ(banners[0].widthDp, c.widthDp);
    EXPECT_EQ(banners[0].heightDp, c.heightDp);
    EXPECT_EQ(banners[0].edge, adnet::ScreenEdge::Bottom);
    EXPECT_EQ(banners[0].adUnitId, "banner-1");
    net->hideBanner();
  }
  engine::Screen::Set(540, 960);
}

TEST_F(AdsNetATest, HiddenBannerIsDestroyedAndTheNextShowLoadsAndShowsANewOne) {
  EXPECT_FALSE(net->showBanner(0, outcomes.Callback()));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].edge, adnet::ScreenEdge::Top);
  EXPECT_TRUE(net->showBanner(0, nullptr)) << "already loaded: shown at once";

  net->hideBanner();
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
  EXPECT_FALSE(net->bannerLoaded());

  log.Clear();
  EXPECT_FALSE(net->showBanner(1, nullptr));
  // The first show and the one after hiding made one request each. The show in between found the
  // banner loaded and made none.
  EXPECT_EQ(adnet_a::Network().LoadRequests(), 2);
  EXPECT_EQ(log.Count("mysdk: neta BannerAdLoaded show"), 1u);
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
}

TEST_F(AdsNetATest, BannerLoadedWhileNotWantedIsHidden) {
  // Loading alone does not mark the banner as wanted, so it reports AD_LOAD_OK but stays off the
  // screen.
  net->loadBanner(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  EXPECT_EQ(log.Count("mysdk: neta BannerAdLoaded hide"), 1u);
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
}

TEST_F(AdsNetATest, NativeAdsGoThroughTheDevicePlugin) {
  for (const bool fill : {true, false}) {
    device_plugin::PluginControl::SetNativeFill(fill);
    adnettest::Outcomes native;
    EXPECT_FALSE(net->showNative({0, 0.0151f, 0.9f, 0.3577f}, native.Callback()));
    // The plugin's answer is read after a step, unlike the network's own load answers.
    Steps(1);
    EXPECT_THAT(native.states, ElementsAre(fill ? AD_LOAD_OK : AD_LOAD_FAIL));
    EXPECT_EQ(log.Count(fill ? "mysdk: neta HandleNativeLoaded" : "mysdk: neta HandleNativeLoadFail"), 1u);
  }
  EXPECT_EQ(log.Count("mysdk: MyAdsNetA 1"), 1u) << "one client for the adapter's life";
  net->hideNative();
}

}  // namespace
