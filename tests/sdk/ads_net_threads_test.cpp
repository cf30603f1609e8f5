// The adapters over the stand-in packages answering on their own threads: every outcome reaches
// the game's callbacks on the main thread, the reward before the close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "sdk/ads/ads_net_a.h"
#include "sdk/ads/ads_net_b.h"
#include "sdk/ads/ads_net_d.h"
#include "sdk/ads/ads_net_e.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace sdk;

// The scene with package answers coming 30 ms later from other threads, so tests step frames until
// an outcome arrives.
class AdsNetThreads : public adnettest::AdNetScene {
 protected:
  // The base constructor has already reset the packages to answer synchronously; this second reset
  // turns that off. The reward is set last because a reset replaces the whole behaviour. Fixing it
  // to Earned makes AD_REWARD_OK certain in the expected lists.
  AdsNetThreads() {
    adnettest::ResetPackages(false);
    for (adnet::Network* n : StandInNetworks())
      n->Configure([](adnet::Behaviour& b) { b.reward = adnet::RewardOutcome::Earned; });
  }

  bool Has(const adnettest::Outcomes& o, AD_State state) {
    return std::find(o.states.begin(), o.states.end(), state) != o.states.end();
  }
};

TEST_F(AdsNetThreads, RewardedVideoOutcomesReachTheMainThreadInOrder) {
  struct Case {
    const char* network;
    std::function<AdsBase*()> add;
    std::vector<AD_State> expected;
  };
  const Case cases[] = {
      {"A", [this]() -> AdsBase* { return AddAdapter<AdsNetA>(); }, {AD_SHOW, AD_REWARD_OK, AD_CLOSE}},
      {"B", [this]() -> AdsBase* { return AddAdapter<AdsNetB>(); }, {AD_REWARD_OK, AD_CLOSE}},
      {"D", [this]() -> AdsBase* { return AddAdapter<AdsNetD>(); }, {AD_REWARD_OK, AD_CLOSE}},
      {"E", [this]() -> AdsBase* { return AddAdapter<AdsNetE>(); }, {AD_REWARD_OK, AD_CLOSE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("network ") + c.network);
    AdsBase* net = c.add();
    Steps(1);
    adnettest::Outcomes load, shown;
    net->loadGift(load.Callback());
    ASSERT_TRUE(StepUntil([&] { return !load.states.empty(); })) << c.network;
    ASSERT_THAT(load.states, ElementsAre(AD_LOAD_OK)) << c.network;
    ASSERT_TRUE(net->showGift(shown.Callback())) << c.network;
    ASSERT_TRUE(StepUntil([&] { return Has(shown, AD_CLOSE); })) << c.network;
    EXPECT_THAT(shown.states, ElementsAreArray(c.expected)) << c.network;
    EXPECT_FALSE(load.offMainThread || shown.offMainThread) << c.network;
    world.Destroy(net->node());
  }
}

TEST_F(AdsNetThreads, FullScreenCloseReachesTheMainThread) {
  AdsBase* net = AddAdapter<AdsNetE>();
  net->loadFull(outcomes.Callback());
  ASSERT_TRUE(StepUntil([&] { return !outcomes.states.empty(); }));
  // The same Outcomes object takes the load and the show, so the list checked at the end holds
  // both in order.
  ASSERT_TRUE(net->showFull(outcomes.Callback()));
  ASSERT_TRUE(StepUntil([&] { return Has(outcomes, AD_CLOSE); }));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK, AD_CLOSE));
  EXPECT_FALSE(outcomes.offMainThread);
}

TEST_F(AdsNetThreads, NetworkBBannerLoadedAfterHideIsDisposedOfButAnswersOk) {
  AdsNetB* net = AddAdapter<AdsNetB>();
  EXPECT_FALSE(net->showBanner(1, outcomes.Callback()));
  // No frame has run since the request, so the hide is in force before the load's answer is
  // handled.
  net->hideBanner();
  ASSERT_TRUE(StepUntil([&] { return !outcomes.states.empty(); }));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  EXPECT_EQ(log.Count("mysdk: netb BannerAdLoaded hide"), 1u);
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
}

TEST_F(AdsNetThreads, NetworkDBannerThatLoadsDuringTheWaitIsShownEvenWhenHidden) {
  // A long latency keeps the answer well behind the hide two calls later.
  adnet_d::Network().Configure([](adnet::Behaviour& b) { b.latencyMs = 200; });
  AdsNetD* net = AddAdapter<AdsNetD>();
  Steps(1);
  EXPECT_FALSE(net->showBanner(0, outcomes.Callback()));
  Steps(1);
  // Hiding does not cancel the wait: the banner still appears once it has loaded, where network
  // B's would be disposed of.
  net->hideBanner();
  ASSERT_TRUE(StepUntil([&] { return !outcomes.states.empty(); }));
  EXPECT_THAT(outcomes.states, ElementsAre(AD_LOAD_OK));
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].edge, adnet::ScreenEdge::Top);
}

TEST_F(AdsNetThreads, AdapterDestroyedWhileItsLoadIsOnTheWayIsLeftAlone) {
  AdsNetA* net = AddAdapter<AdsNetA>();
  net->loadFull(outcomes.Callback());
  world.Destroy(net->node());
  // 100 ms is well past the 30 ms latency, and frames keep running, so a late answer would have
  // had time to reach the callback.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < until) Steps(1);
  EXPECT_TRUE(outcomes.states.empty());
}

}  // namespace
