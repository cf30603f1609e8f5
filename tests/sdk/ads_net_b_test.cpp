#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/ads_net_b.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using namespace sdk;

class AdsNetBTest : public adnettest::AdNetScene {
 protected:
  AdsNetB* net = AddAdapter<AdsNetB>();
};

TEST_F(AdsNetBTest, RewardedVideoReportsRewardThenCloseOnTheMainThread) {
  struct Case {
    bool watchedToEnd, verified;
    AD_State reward;
  };
  // Completed alone earns the reward, as succeeded does.
  for (const Case c : {Case{true, true, AD_REWARD_OK}, Case{true, false, AD_REWARD_OK}, Case{false, true, AD_REWARD_FAIL}}) {
    SCOPED_TRACE(std::string("watched to end: ") + (c.watchedToEnd ? "yes" : "no") +
                 ", verified: " + (c.verified ? "yes" : "no"));
    adnet_b::SetRewardVerified(c.verified);
    adnettest::Outcomes shown;
    net->loadGift(nullptr);
    ASSERT_TRUE(net->showGift(shown.Callback()));
    log.Clear();
    adnet::AdScreen::EndOverlay(c.watchedToEnd);
    Steps(1);
    EXPECT_THAT(shown.states, ElementsAre(c.reward, AD_CLOSE)) << c.watchedToEnd << c.verified;
    EXPECT_FALSE(shown.offMainThread);
    EXPECT_EQ(log.Count("mysdk: netb rw HandleRewardedVideoAdComplete"), c.watchedToEnd ? 1u : 0u);
    EXPECT_EQ(log.Count("mysdk: netb rw HandleRewardBasedVideoRewarded"), c.watchedToEnd && c.verified ? 1u : 0u);
    EXPECT_EQ(log.Count("mysdk: netb rw HandleRewardBasedVideoClosed2"), 1u);
  }
}

TEST_F(AdsNetBTest, ShowGiftWithoutAVideoReturnsFalse) {
  EXPECT_FALSE(net->showGift(outcomes.Callback()));
  Steps(1);
  EXPECT_TRUE(outcomes.states.empty());
}

TEST_F(AdsNetBTest, FullScreenAdClosesAndIsDisposedOf) {
  net->loadFull(nullptr);
  ASSERT_TRUE(net->showFull(outcomes.Callback()));
  adnet::AdScreen::EndOverlay(true);
  Steps(1);
  EXPECT_THAT(outcomes.states, ElementsAre(AD_CLOSE));
  EXPECT_EQ(log.Count("mysdk: netb HandleInterstitialClosed 0"), 1u);
  EXPECT_EQ(log.Count("mysdk: netb full HandleInterstitialClosed 1"), 1u);
  // Closing disposes of the ad, so another show needs a new load.
  EXPECT_FALSE(net->showFull(nullptr));
}

TEST_F(AdsNetBTest, TwoBannerLoadsWhilePendingMakeOneRequest) {
  // The network stays silent, which keeps the first load pending while the second one arrives. The
  // second is logged and makes no request.
  adnet_b::Network().Configure([](adnet::Behaviour& b) { b.loadAnswers = false; });
  adnettest::Outcomes first;
  net->loadBanner(first.Callback());
  net->loadBanner(outcomes.Callback());
  EXPECT_EQ(adnet_b::Network().LoadRequests(), 1);
  EXPECT_EQ(log.Count("mysdk: netb loadBanner isloading"), 1u);
}

TEST_F(AdsNetBTest, BannerFailingTwiceAnswersFailWithItsCallbackNamed) {
  adnet_b::Network().Configure([](adnet::Behaviour& b) { b.fillPercent = 0; });
  net->loadBanner(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL));
  // Two attempts, then one AD_LOAD_FAIL to the caller. The log line contains the type name of the
  // callback.
  EXPECT_EQ(adnet_b::Network().LoadRequests(), 2);
  EXPECT_EQ(log.Count("mysdk: netb tryLoadBanner over trycount cbBanner=AdCallBack"), 1u);
}

TEST_F(AdsNetBTest, HiddenBannerIsDisposedOfAndTheNextShowLoadsANewView) {
  EXPECT_FALSE(net->showBanner(1, outcomes.Callback()));
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].heightDp, 50);
  net->hideBanner();
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
  // The flag does not tell whether a view exists: after hiding it is still true, yet the next show
  // returns false and makes a second request for a new view.
  EXPECT_TRUE(net->bannerLoaded()) << "stays set";
  EXPECT_FALSE(net->showBanner(1, nullptr));
  EXPECT_EQ(adnet_b::Network().LoadRequests(), 2);
  EXPECT_EQ(adnet::AdScreen::Banners().size(), 1u);
}

TEST_F(AdsNetBTest, NativeOperationsAnswerNothing) {
  net->loadNative(outcomes.Callback());
  // A caller must not wait for the callback here; the false result is all it gets.
  EXPECT_FALSE(net->showNative({}, outcomes.Callback()));
  EXPECT_TRUE(outcomes.states.empty());
}

}  // namespace
