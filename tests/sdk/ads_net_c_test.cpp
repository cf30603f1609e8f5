#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/ads_net_c.h"
#include "tests/sdk/ads_net_fixture.h"

namespace {

using ::testing::ElementsAre;
using namespace sdk;

class AdsNetCTest : public adnettest::AdNetScene {
 protected:
  AdsNetC* net = AddAdapter<AdsNetC>();
};

TEST_F(AdsNetCTest, EveryRequestAnswersFailAtOnce) {
  struct Case {
    const char* name;
    std::function<void(AdsNetC&, AdCallBack)> call;
    const char* line;  // empty: none
  };
  const Case cases[] = {
      {"loadBanner", [](AdsNetC& n, AdCallBack cb) { n.loadBanner(cb); }, "mysdk: netc tryLoadBanner not enable"},
      {"showBanner", [](AdsNetC& n, AdCallBack cb) { EXPECT_FALSE(n.showBanner(0, cb)); },
       "mysdk: netc tryLoadBanner not enable"},
      {"showBanner rect", [](AdsNetC& n, AdCallBack cb) { EXPECT_FALSE(n.showBanner(AdRect{}, cb)); },
       "mysdk: netc tryLoadBanner not enable"},
      {"loadNative", [](AdsNetC& n, AdCallBack cb) { n.loadNative(cb); }, ""},
      {"showNative", [](AdsNetC& n, AdCallBack cb) { EXPECT_FALSE(n.showNative(AdRect{}, cb)); },
       "mysdk: netc tryLoadBanner not enable"},
      {"loadFull", [](AdsNetC& n, AdCallBack cb) { n.loadFull(cb); }, "mysdk: netc tryLoadFull not enable"},
      {"loadGift", [](AdsNetC& n, AdCallBack cb) { n.loadGift(cb); }, ""},
  };
  for (const Case& c : cases) {
    adnettest::Outcomes answered;
    log.Clear();
    c.call(*net, answered.Callback());
    EXPECT_THAT(answered.states, ElementsAre(AD_LOAD_FAIL)) << c.name;
    if (*c.line) {
      EXPECT_EQ(log.Count(c.line), 1u) << c.name;
    }
  }
  EXPECT_FALSE(net->bannerWanted());
}

TEST_F(AdsNetCTest, ShowsReturnFalseWithoutAnswering) {
  EXPECT_FALSE(net->showFull(outcomes.Callback()));
  EXPECT_FALSE(net->showGift(outcomes.Callback()));
  // Gives a delayed answer the chance to arrive before the callback is checked as uncalled.
  Steps(1);
  EXPECT_TRUE(outcomes.states.empty());
  EXPECT_EQ(log.Count("mysdk: netc showFull"), 1u);
  EXPECT_EQ(log.Count("mysdk: netc showGift"), 1u);
}

}  // namespace
