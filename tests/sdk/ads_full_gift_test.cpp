#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "tests/sdk/ads_fixture.h"

namespace {

using adstest::Answer;
using adstest::LocalNoon;
using engine::Preferences;
using sdk::AD_State;
using sdk::AdsHelper;
using Journal = std::vector<std::string>;

class AdsFullGift : public adstest::AdsScene {};

TEST_F(AdsFullGift, AFullScreenAdOfTheFirstReadyNetworkIsShownAndCounted) {
  AdsHelper& ads = Start();
  B().loadFull(nullptr);
  // Drops whatever the direct load recorded, so that the empty journal below proves the show
  // itself requested nothing.
  journal.clear();
  EXPECT_TRUE(ads.showFull(1000, false, nullptr));
  EXPECT_EQ(B().fullShows, 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Show_ads_full", "Show_ads_full_AdsNetB"}));
  // The default allowance is 200 a day, so one show leaves 199. The same figure must reach the
  // preferences, or a restart would hand the show back.
  EXPECT_EQ(ads.fullLeftToday(), 199);
  EXPECT_EQ(Preferences::GetInt(AdsHelper::kCountShowFullKey), 199);
  // The time is stored as decimal text in milliseconds, not as an integer preference.
  EXPECT_EQ(Preferences::GetString(AdsHelper::kTimeShowFullKey), std::to_string(nowMs));
  EXPECT_EQ(ads.lastFullShow(), nowMs);
}

TEST_F(AdsFullGift, WithNothingLoadedAShowPreloadsThroughTheListInOrder) {
  AdsHelper& ads = Start();
  AllAnswer(Answer::Fail, Answer::Fail);
  EXPECT_FALSE(ads.showFull(1000, false, nullptr));
  EXPECT_EQ(journal, (Journal{"AdsNetB full", "AdsNetB full", "AdsNetA full", "AdsNetA full", "AdsNetD full", "AdsNetD full",
                              "AdsNetC full", "AdsNetC full", "AdsNetE full", "AdsNetE full"}));
  EXPECT_TRUE(log.Contains("mysdk: ads helper loadFullCircle idx=5"));
  EXPECT_EQ(ads.fullLeftToday(), 200);
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(AdsFullGift, RefusedFullScreenRequestsAskNoNetwork) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.fullTotalOfday = 1; });
  AdsHelper& ads = Start();
  // Level 2 is below the starting level 3, so both the show and the preload are turned down before
  // a network is asked.
  EXPECT_FALSE(ads.showFull(2, false, nullptr));
  EXPECT_TRUE(log.Contains("mysdk: ads helper checkShowFull lvstart: curr=2, lvs=3"));
  ads.loadFull4ThisTurn(2, false);
  EXPECT_TRUE(log.Contains("mysdk: ads helper loadFull4ThisTurn lvstart: curr=2, lvs=3"));
  EXPECT_TRUE(journal.empty());

  E().loadFull(nullptr);
  ASSERT_TRUE(ads.showFull(1000, false, nullptr));  // the day's only one
  // An hour is far beyond the 60 s interval, which leaves the used-up allowance of 1 as the reason
  // for the refusal.
  nowMs += 3600000;
  journal.clear();
  EXPECT_FALSE(ads.showFull(1000, false, nullptr));
  EXPECT_TRUE(log.Contains("mysdk: ads helper checkShowFull over num show of day, to=1"));
  ads.loadFull4ThisTurn(1000, false);
  EXPECT_TRUE(log.Contains("mysdk: ads helper loadFull4ThisTurn over num show of day, to=1"));
  EXPECT_TRUE(journal.empty());
}

TEST_F(AdsFullGift, TheIntervalHoldsAfterAShowAndPreloadingStarts30sBeforeItEnds) {
  AdsHelper& ads = Start();
  A().loadFull(nullptr);
  ASSERT_TRUE(ads.showFull(1000, false, nullptr));
  const std::int64_t shown = nowMs;
  journal.clear();
  // The interval is 60000 ms and preloading opens 30000 ms before its end, so 29999 ms after the
  // show is one millisecond too early.
  nowMs = shown + 29999;
  ads.loadFull4ThisTurn(1000, false);
  EXPECT_TRUE(log.Contains("mysdk: ads helper loadFull4ThisTurn + d:60000 del_t:29999"));
  EXPECT_TRUE(journal.empty());
  // Exactly 30000 ms is already enough to preload: the limit is inclusive.
  nowMs = shown + 30000;
  ads.loadFull4ThisTurn(1000, false);
  EXPECT_EQ(journal, (Journal{"AdsNetB full"}));
  EXPECT_FALSE(ads.showFull(1000, false, nullptr));  // loaded, but 60 s have not passed
  EXPECT_TRUE(log.Contains("mysdk: ads helper checkShowFull + d:60000 dt:30000"));
  // The show limit is inclusive as well: 60000 ms after the last show is allowed.
  nowMs = shown + 60000;
  EXPECT_TRUE(ads.showFull(1000, false, nullptr));
}

TEST_F(AdsFullGift, APreloadDoesNothingWhileANetworkHoldsAnAd) {
  AdsHelper& ads = Start();
  // AdsNetC stands fourth in the list, so the preload has to look through the whole list for a
  // held ad and not just at its head.
  C().loadFull(nullptr);
  journal.clear();
  ads.loadFull4ThisTurn(1000, false);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(log.Contains("mysdk: ads helper loadFull4ThisTurn load"));
}

TEST_F(AdsFullGift, InRotationAShowDropsTheNetworksItPassedAndTheOneItUsed) {
  StoreRecord([](sdk::ObjectAdsCf& cf) {
    cf.isFullCircle = 1;
    // The list is AdsNetB, AdsNetA. With only A loaded, the show passes B and uses A, and as both
    // are dropped the list ends up empty.
    cf.fullStepShow = {1, 0};
  });
  AdsHelper& ads = Start();
  A().loadFull(nullptr);
  EXPECT_TRUE(ads.showFull(1000, false, nullptr));
  EXPECT_EQ(A().fullShows, 1);
  EXPECT_TRUE(ads.fullList().empty());
  nowMs += 60000;
  // With failing loads nothing can be shown, so the rebuilt list keeps both entries for the check
  // below.
  AllAnswer(Answer::Fail, Answer::Fail);
  journal.clear();
  EXPECT_FALSE(ads.showFull(1000, false, nullptr));  // rebuilt for the preload
  EXPECT_EQ(Names(ads.fullList()), (std::vector<std::string>{"AdsNetB", "AdsNetA"}));
  EXPECT_EQ(journal.front(), "AdsNetB full");
}

TEST_F(AdsFullGift, TheCountTestStartsAt100AndRestartsAfterAShow) {
  // The counter starts at 100, so the first counted request makes it 101 and passes the limit of 2
  // at once. After a show it restarts from 0: the next request makes 1 and is refused, the one
  // after makes 2 and is shown.
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.fullNumover = 2; });
  AdsHelper& ads = Start();
  B().loadFull(nullptr);
  EXPECT_TRUE(ads.showFull(1000, true, nullptr));
  EXPECT_TRUE(log.Contains("mysdk: ads helper showfull 1 count4ShowFull = 101; numOverShowFull = 2"));
  // Lets the 60 s interval pass, so that the refusal below can come from the count alone.
  nowMs += 60000;
  B().loadFull(nullptr);
  EXPECT_FALSE(ads.showFull(1000, true, nullptr));  // count 1 of 2
  EXPECT_TRUE(ads.showFull(1000, true, nullptr));   // count 2 of 2
  EXPECT_EQ(B().fullShows, 2);
}

TEST_F(AdsFullGift, ARewardedShowDeliversRewardThenCloseAndIsCounted) {
  AdsHelper& ads = Start();
  D().loadGift(nullptr);
  std::vector<AD_State> got;
  // A result of 0 means the video was shown. Negative results are refusals without a wait, and
  // positive ones are the seconds still to wait.
  EXPECT_EQ(ads.showGift([&](AD_State s) { got.push_back(s); }), 0);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Show_ads_gift", "Show_ads_gift_AdsNetD"}));
  D().closeGift(true);
  // The outcomes are read after a frame has run; the reward has to come before the close.
  Frames(1);
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_REWARD_OK, sdk::AD_CLOSE}));
  EXPECT_EQ(ads.giftLeftToday(), 99);
  EXPECT_EQ(Preferences::GetInt(AdsHelper::kCountShowGiftKey), 99);
  EXPECT_EQ(ads.lastGiftShow(), nowMs);
}

TEST_F(AdsFullGift, ARewardedShowWithoutAVideoPreloadsAndWithoutAllowanceAsksNoOne) {
  AdsHelper& ads = Start();
  bool called = false;
  // The result is -2 when no video is ready. The same call starts a preload, which begins with
  // AdsNetB and leaves a video ready for the next request.
  EXPECT_EQ(ads.showGift([&](AD_State) { called = true; }), -2);
  EXPECT_EQ(journal.front(), "AdsNetB gift");
  EXPECT_TRUE(ads.isGift4Show());
  Frames(1);
  EXPECT_FALSE(called);  // the request's callback is not kept for the preloaded video

  StartOver();
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.giftTotalOfday = 0; });
  AdsHelper& none = Start();
  // With an allowance of 0 the answer is -1, and neither the show nor the preload reaches a
  // network.
  EXPECT_EQ(none.showGift(nullptr), -1);
  none.loadGift4ThisTurn();
  EXPECT_TRUE(log.Contains("mysdk: ads helper checkShowGift countShowGift < 0"));
  EXPECT_TRUE(log.Contains("mysdk: ads helper loadGift4ThisTurn countShowGift < 0"));
  EXPECT_TRUE(journal.empty());
}

TEST_F(AdsFullGift, TheRewardedDecisionRoundsTheSecondsLeft) {
  AdsHelper& ads = Start();
  B().loadGift(nullptr);
  ASSERT_EQ(ads.showGift(nullptr), 0);
  const std::int64_t shown = nowMs;
  // A second video is loaded so that the refusals below come from the 30 s interval and not from a
  // lack of videos.
  B().loadGift(nullptr);
  struct Case {
    std::int64_t left;
    std::int32_t answer;
  };
  // The expected answers are the seconds left, rounded to the nearest with halves going down, less
  // one: 29000 gives 28, 2500 gives 2 - 1 = 1, and 1990 also gives 2 - 1 = 1. By the same rule
  // 1500 gives 0, which is the answer for a show.
  for (const Case c : {Case{29000, 28}, Case{2500, 1}, Case{1990, 1}}) {
    nowMs = shown + 30000 - c.left;
    EXPECT_EQ(ads.showGift(nullptr), c.answer) << c.left;
  }
  EXPECT_EQ(B().giftShows, 1);
  nowMs = shown + 30000 - 1500;
  EXPECT_EQ(ads.showGift(nullptr), 0);  // 1500 ms left counts as allowed
  EXPECT_EQ(B().giftShows, 2);
}

TEST_F(AdsFullGift, ShowTimesHoldAcrossARestartAndATimeInTheFutureHasPassed) {
  Preferences::SetString(AdsHelper::kTimeShowGiftKey, std::to_string(nowMs - 10000));
  Preferences::SetString(AdsHelper::kTimeShowFullKey, std::to_string(nowMs + 3600000));  // clock set back
  AdsHelper& ads = Start();
  B().loadGift(nullptr);
  B().loadFull(nullptr);
  // 10 s of the 30 s interval have passed, so 20 s are left and the answer is 19.
  EXPECT_EQ(ads.showGift(nullptr), 19);
  // The stored time lies an hour ahead. Taken literally it would block shows for more than an
  // hour; it counts as an interval that has passed.
  EXPECT_TRUE(ads.showFull(1000, false, nullptr));

  StartOver();
  // Text that is not a number is logged and read as 0, as if there had been no show yet.
  Preferences::SetString(AdsHelper::kTimeShowGiftKey, "soon");
  AdsHelper& again = Start();
  EXPECT_TRUE(log.Contains("mysdk: ads helper stored mem_ads_t_showGift is not a time: \"soon\"; using 0"));
  EXPECT_EQ(again.lastGiftShow(), 0);
}

TEST_F(AdsFullGift, TheDailyAllowancesResetOnceOnANewDay) {
  struct Case {
    int day, month, year;
    bool resets;
  };
  const Case cases[] = {{14, 6, 2026, true},  {15, 6, 2026, false}, {16, 6, 2026, false},
                        {31, 12, 2025, true}, {1, 7, 2026, false},  {0, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year));
    StartOver();
    log.Clear();
    StoreRecord([](sdk::ObjectAdsCf& cf) {
      cf.fullTotalOfday = 20;
      cf.giftTotalOfday = 10;
    });
    if (c.year) {
      Preferences::SetInt(AdsHelper::kDayKey, c.day);
      Preferences::SetInt(AdsHelper::kMonthKey, c.month);
      Preferences::SetInt(AdsHelper::kYearKey, c.year);
      Preferences::SetInt(AdsHelper::kCountShowFullKey, 5);
      Preferences::SetInt(AdsHelper::kCountShowGiftKey, 0);
    }
    AdsHelper& ads = Start();
    const std::string at = std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year);
    EXPECT_EQ(ads.fullLeftToday(), c.resets ? 20 : 5) << at;
    EXPECT_EQ(ads.giftLeftToday(), c.resets ? 10 : 0) << at;
    EXPECT_EQ(log.Contains("mysdk: reset TotalShowGift"), c.resets) << at;
    if (c.resets) {
      EXPECT_EQ(Preferences::GetInt(AdsHelper::kDayKey), 15);
      EXPECT_EQ(Preferences::GetInt(AdsHelper::kMonthKey), 6);
      EXPECT_EQ(Preferences::GetInt(AdsHelper::kYearKey), 2026);
      EXPECT_EQ(Preferences::GetInt(AdsHelper::kCountShowGiftKey), 10);
      EXPECT_EQ(Preferences::GetInt(AdsHelper::kCountShowFullKey), 20);
    }
  }
}

TEST_F(AdsFullGift, TheDailyAllowancesResetOnNewDaysPast2038) {
  struct Case {
    int day, month, year;
    bool resets;
  };
  const Case cases[] = {{31, 12, 2038, true}, {1, 1, 2039, false}};
  for (const Case& c : cases) {
    StartOver();
    nowMs = LocalNoon(2039, 1, 1);
    log.Clear();
    Preferences::SetInt(AdsHelper::kDayKey, c.day);
    Preferences::SetInt(AdsHelper::kMonthKey, c.month);
    Preferences::SetInt(AdsHelper::kYearKey, c.year);
    Start();
    EXPECT_EQ(log.Contains("mysdk: reset TotalShowGift"), c.resets) << c.year;
    EXPECT_EQ(Preferences::GetInt(AdsHelper::kYearKey), 2039) << c.year;
    EXPECT_EQ(Preferences::GetInt(AdsHelper::kDayKey), 1) << c.year;
  }
}

}  // namespace
