#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/ads_net_d.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using namespace sdk;

class AdsNetDTest : public adnettest::AdNetScene {
 protected:
  AdsNetDTest() { Steps(1); }  // the start step starts the package

  // Frames until the outcomes are no longer empty (at most `limit`).
  int FramesUntilAnswered(int limit) {
    // Returns 0 at once if `outcomes` already holds something, so a second measurement has to
    // clear it first. At `limit` it gives up, and the caller's upper bound fails instead of the
    // test hanging.
    int frames = 0;
    while (outcomes.states.empty() && frames < limit) {
      world.Step();
      ++frames;
    }
    return frames;
  }

  // Member initialisers run before the constructor body, so the adapter is already in the world
  // when Steps(1) runs.
  AdsNetD* net = AddAdapter<AdsNetD>();
};

TEST_F(AdsNetDTest, StartsThePackageOnce) { EXPECT_TRUE(adnet_d::Package::IsInitialized()); }

TEST_F(AdsNetDTest, WaitsForTheConsentBeforeStartingThePackage) {
  adnet_d::Package::Reset();
  AdsNetD* late = AddAdapterWithoutConsent<AdsNetD>();
  EXPECT_FALSE(adnet_d::Package::IsInitialized());
  late->applyConsent({false, true});
  EXPECT_TRUE(adnet_d::Package::IsInitialized());
  EXPECT_FALSE(adnet_d::Network().CurrentPrivacy().Personalises());
}

TEST_F(AdsNetDTest, PlacementThatNeverGetsReadyFailsAfterSixWaits) {
  adnet_d::Network().Configure([](adnet::Behaviour& b) { b.loadAnswers = false; });
  struct Case {
    const char* name;
    std::function<void(AdsNetD&, AdCallBack)> load;
    const char* line;
  };
  const Case cases[] = {
      {"full", [](AdsNetD& n, AdCallBack cb) { n.loadFull(cb); }, "mysdk: netd waitFullReady isFullLoaded= False"},
      {"gift", [](AdsNetD& n, AdCallBack cb) { n.loadGift(cb); }, "mysdk: netd waitGiftReady = False"},
  };
  for (const Case& c : cases) {
    outcomes.states.clear();
    c.load(*net, outcomes.Callback());
    const int frames = FramesUntilAnswered(400);
    EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL)) << c.name;
    EXPECT_GE(frames, 6 * 30) << c.name;  // six waits of 0.5 s at 60 frames a second
    // Leaves one spare frame for each wait, so 180 to 186 frames pass.
    EXPECT_LE(frames, 6 * 31) << c.name;
    EXPECT_EQ(log.Count(c.line), 1u) << c.name;
  }
}

TEST_F(AdsNetDTest, PlacementReadyAtOnceAnswersWithoutWaiting) {
  net->loadFull(outcomes.Callback());
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  EXPECT_TRUE(net->isFullLoaded());
  EXPECT_EQ(log.Count("mysdk: netd waitFullReady isFullLoaded= True"), 1u);
}

TEST_F(AdsNetDTest, BannerNotLoadedAfterTenWaitsFails) {
  adnet_d::Network().Configure([](adnet::Behaviour& b) { b.loadAnswers = false; });
  EXPECT_FALSE(net->showBanner(0, outcomes.Callback()));
  const int frames = FramesUntilAnswered(700);
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL));
  EXPECT_GE(frames, 10 * 30);
  EXPECT_LE(frames, 10 * 31);
  EXPECT_EQ(log.Count("mysdk: netd waitBannerReady cb=AdCallBack"), 1u);
  EXPECT_FALSE(net->bannerLoaded());
}

TEST_F(AdsNetDTest, LoadedBannerIsShownAtItsPosition) {
  // False means the banner was not ready when asked for, although the answer then comes at once
  // and puts it on screen. The later call on the loaded banner returns true.
  EXPECT_FALSE(net->showBanner(1, outcomes.Callback()));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].edge, adnet::ScreenEdge::Bottom);
  EXPECT_EQ(log.Count("mysdk: netd waitBannerReady Call show"), 1u);
  net->hideBanner();
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
  EXPECT_TRUE(net->showBanner(1, nullptr)) << "hidden, not destroyed";
  EXPECT_EQ(adnet::AdScreen::Banners().size(), 1u);
}

TEST_F(AdsNetDTest, RewardedFinishDeliversRewardOnlyWhenFinished) {
  struct Case {
    const char* result;
    bool showFails, watched;
    std::vector<AD_State> expected;
  };
  const Case cases[] = {
      {"Finished", false, true, {AD_REWARD_OK, AD_CLOSE}},
      {"Skipped", false, false, {AD_CLOSE}},
      {"Failed", true, false, {AD_CLOSE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    adnet_d::Network().Configure([&](adnet::Behaviour& b) { b.showFails = c.showFails; });
    adnettest::Outcomes shown;
    net->loadGift([](AD_State) {});  // without a callback the wait leaves the flag as it was
    ASSERT_TRUE(net->showGift(shown.Callback())) << c.result;
    adnet::AdScreen::EndOverlay(c.watched);
    Steps(1);
    EXPECT_EQ(shown.states, c.expected) << c.result;
    EXPECT_FALSE(shown.offMainThread);
    EXPECT_TRUE(log.Contains(std::string("showResult=") + c.result)) << c.result;
  }
}

TEST_F(AdsNetDTest, FinishOfTheFullScreenPlacementChangesNothing) {
  net->loadFull([](AD_State) {});
  ASSERT_TRUE(net->showFull(outcomes.Callback()));
  EXPECT_TRUE(log.Contains("mysdk: netd OnNetdAdsDidStart placementId= full-1 "));
  adnet::AdScreen::EndOverlay(true);
  Steps(1);
  // The callback given to showFull hears nothing when this ad ends, unlike the one given to
  // showGift.
  EXPECT_TRUE(outcomes.states.empty());
  EXPECT_TRUE(log.Contains("mysdk: netd OnNetdAdsDidFinish placementId = full-1 , showResult=Finished"));
  EXPECT_FALSE(net->isFullLoaded());
}

TEST_F(AdsNetDTest, UnsupportedKindsAnswerFail) {
  net->loadNative(outcomes.Callback());
  EXPECT_FALSE(net->showNative({}, outcomes.Callback()));
  EXPECT_FALSE(net->showBanner(AdRect{}, outcomes.Callback()));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_FAIL, AD_LOAD_FAIL, AD_LOAD_FAIL));
  // Three refusals, but two such lines: the log is no count of the refused calls.
  EXPECT_EQ(log.Count("mysdk: netd tryLoadBanner not enable"), 2u);
}

}  // namespace
