/*
 * Checks what an ad adapter promises its caller for full-screen, gift and banner ads, using a fake
 * network that answers as each test chooses. A load goes out as attempts with ids; an answer or a
 * time-out settles the attempt, and the stored callback hears the final result. The close of a
 * shown ad is posted and reaches the callback during a later world step, which is why tests call
 * Steps before they look. States are gathered in one list, so order and repeats are checked
 * together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sdk/ads_fixture.h"
#include "tests/sdk/sdk_world.h"

namespace {

using adstest::Answer;
using adstest::FakeNet;
using sdk::AD_State;

class AdsProtocol : public sdktest::SdkWorld {
 protected:
  // The adapter only stores the journal's address here and writes to it on a request, which is why
  // the vector can be declared further down.
  FakeNet& net = *world.CreateNode("net")->AddComponent<FakeNet>("AdsNetB", &journal);
  std::vector<AD_State> got;
  sdk::AdCallBack Record() {
    return [this](AD_State s) { got.push_back(s); };
  }
  std::vector<std::string> journal;
};

TEST_F(AdsProtocol, ALoadThatFailsEveryTimeMakesTwoRequestsThenAnswersFailOnce) {
  net.banner = net.full = net.gift = Answer::Fail;
  net.loadFull(Record());
  net.loadGift(Record());
  net.loadBanner(Record());
  // One request and one retry. The fake fails inside the request itself, so both attempts are over
  // before the load call returns.
  EXPECT_EQ(net.fullRequests, 2);
  EXPECT_EQ(net.giftRequests, 2);
  EXPECT_EQ(net.bannerRequests, 2);
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_FAIL, sdk::AD_LOAD_FAIL, sdk::AD_LOAD_FAIL}));
  EXPECT_FALSE(net.isFullLoaded());
  EXPECT_FALSE(net.fullLoading());
}

TEST_F(AdsProtocol, ASecondRequestWhileLoadingReplacesTheCallback) {
  // Leaves the attempt open, so the second load finds one still in flight.
  net.full = Answer::Never;
  std::vector<AD_State> first;
  net.loadFull([&](AD_State s) { first.push_back(s); });
  net.loadFull(Record());
  EXPECT_EQ(net.fullRequests, 1);
  // Answers the open attempt by its id; only the callback stored last hears of it.
  net.answerFull(true, net.lastFullAttempt);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_OK}));
}

TEST_F(AdsProtocol, ARequestWhileLoadedIsStoredAndNeverAnswered) {
  net.loadFull(nullptr);
  ASSERT_TRUE(net.isFullLoaded());
  net.loadFull(Record());
  // Gives a posted answer the chance to arrive, so the empty list proves that there was none.
  Steps(2);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(net.isFullLoaded());
  EXPECT_EQ(net.fullRequests, 1);
}

TEST_F(AdsProtocol, AShowWithoutAReadyAdReturnsFalseAndDropsTheStoredShowCallback) {
  net.loadFull(nullptr);
  ASSERT_TRUE(net.showFull(Record()));
  EXPECT_FALSE(net.showFull(Record()));  // nothing loaded any more
  EXPECT_FALSE(net.showGift(Record()));
  net.closeFull();  // the first showing's callback was dropped by the failed show
  Steps(2);
  EXPECT_TRUE(got.empty());
  // The failed show did not get as far as the network.
  EXPECT_EQ(net.fullShows, 1);
}

TEST_F(AdsProtocol, AFullScreenCloseReachesTheGameOnTheNextDrain) {
  net.loadFull(nullptr);
  ASSERT_TRUE(net.showFull(Record()));
  // The ad is used up when it is shown, not when it is closed.
  EXPECT_FALSE(net.isFullLoaded());
  net.closeFull();
  EXPECT_TRUE(got.empty());  // posted, not called inside the network's notification
  Steps(1);
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_CLOSE}));
}

TEST_F(AdsProtocol, ARewardedCloseDeliversTheRewardOutcomeBeforeTheClose) {
  // A showing without a reward sits between two with one, so a flag left over from the first would
  // be noticed in the second.
  for (bool rewarded : {true, false, true}) {
    got.clear();
    net.loadGift(nullptr);
    ASSERT_TRUE(net.showGift(Record()));
    net.closeGift(rewarded);
    Steps(1);
    EXPECT_EQ(got, (std::vector<AD_State>{rewarded ? sdk::AD_REWARD_OK : sdk::AD_REWARD_FAIL, sdk::AD_CLOSE}));
  }
  // The earned flag does not outlive its showing.
  got.clear();
  net.loadGift(nullptr);
  net.showGift(Record());
  net.closeGift(false);
  Steps(1);
  EXPECT_EQ(got.front(), sdk::AD_REWARD_FAIL);
}

TEST_F(AdsProtocol, BannerShowsAndRectangles) {
  // Showing by rectangle does not load: with no banner ready it answers with a failure and sends
  // no request, as the count of one at the end confirms.
  EXPECT_FALSE(net.showBanner(sdk::AdRect{0, 0, 1, 1}, Record()));
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_FAIL}));
  got.clear();
  // Returns false although the banner ends up visible, because none was loaded at the time of the
  // call.
  EXPECT_FALSE(net.showBanner(1, Record()));  // loads, then shows
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_OK}));
  EXPECT_TRUE(net.bannerVisible);
  net.hideBanner();
  EXPECT_FALSE(net.bannerVisible);
  got.clear();
  EXPECT_TRUE(net.showBanner(0, Record()));  // already loaded: visible at once, no answer
  EXPECT_TRUE(net.bannerVisible);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(net.bannerRequests, 1);
}

TEST_F(AdsProtocol, AnUnansweredAttemptFailsAfterTheTimeOutAndItsLateAnswerIsDropped) {
  net.loadTimeoutSeconds = 1;
  net.full = Answer::Never;
  net.loadFull(Record());
  // Kept by hand, since the retry overwrites the last attempt's id.
  const sdk::AttemptId first = net.lastFullAttempt;
  // With a time-out of one second, 59 steps stay inside it and two more pass it, which fits sixty
  // steps a second.
  Steps(59);
  EXPECT_EQ(net.fullRequests, 1);
  Steps(2);
  EXPECT_EQ(net.fullRequests, 2);  // the time-out counted as a failed attempt
  EXPECT_TRUE(log.Contains("mysdk: fake load time-out full"));
  net.answerFull(true, first);  // too late
  // The late fill carries the first id, so it cannot settle the second attempt, which is still
  // open.
  EXPECT_FALSE(net.isFullLoaded());
  // Now the second attempt times out as well, and only then does the caller hear a failure, once.
  Steps(61);
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_FAIL}));
  EXPECT_FALSE(net.fullLoading());
  // The kind takes requests again.
  net.full = Answer::Fill;
  net.loadFull(Record());
  EXPECT_TRUE(net.isFullLoaded());
}

TEST_F(AdsProtocol, AnAnsweredAttemptIsNotTimedOutLater) {
  net.loadTimeoutSeconds = 1;
  net.loadFull(Record());
  Steps(120);
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_OK}));
  EXPECT_TRUE(net.isFullLoaded());
  EXPECT_FALSE(log.Contains("time-out"));
}

TEST_F(AdsProtocol, ACallbackThatThrowsIsLoggedAndTheAdapterStaysConsistent) {
  net.loadFull([](AD_State) { throw std::runtime_error("game fault"); });
  EXPECT_TRUE(log.Contains("mysdk: ex=game fault"));
  // The ad counts as loaded despite the exception, so it can still be shown.
  EXPECT_TRUE(net.isFullLoaded());
  EXPECT_TRUE(net.showFull(Record()));
}

// A network that offers nothing: every kind answers AD_LOAD_FAIL at once.
class Nothing : public sdk::AdsBase {
 public:
  Nothing() : AdsBase("none") {}
  std::string className() const override { return "Nothing"; }
};

TEST_F(AdsProtocol, AKindTheNetworkDoesNotOfferFailsAtOnce) {
  Nothing& none = *world.CreateNode("none")->AddComponent<Nothing>();
  none.loadFull(Record());
  none.loadGift(Record());
  none.loadBanner(Record());
  none.loadNative(Record());
  EXPECT_FALSE(none.showNative(sdk::AdRect{}, Record()));
  // Four loads and one show. Unlike a full-screen show with nothing loaded, the refused native
  // show calls its callback as well as returning false.
  EXPECT_EQ(got.size(), 5u);
  for (AD_State s : got) EXPECT_EQ(s, sdk::AD_LOAD_FAIL);
  EXPECT_FALSE(none.fullLoading());
}

}  // namespace
