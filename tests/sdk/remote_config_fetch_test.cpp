// The process's one fetch, end to end in the scene: its outcome, the parse of "ads_region" into
// the scheduler's table, the device's region applied, and "cf_show_coin".
#include <time.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/store/json.h"
#include "packages/cloud/remote_config.h"
#include "tests/sdk/ads_fixture.h"

namespace {

using adstest::AdsScene;
using engine::OrderedJson;
using engine::Preferences;
using nimbra::FetchOutcome;
using sdk::AdsHelper;
using sdk::StepList;

OrderedJson Region(int fullTotalOfday) {
  OrderedJson region = OrderedJson::object();
  for (const char* f :
       {"typeBanner", "fullLevelStart", "fullNumover", "fullShowWhenReplay", "giftTotalOfday", "countLoseShowSkip"})
    region[f] = 1;
  region["fullTotalOfday"] = fullTotalOfday;
  region["fullDeltatime"] = 45;
  region["giftDeltatime"] = 20;
  return region;
}

class RemoteConfigFetch : public AdsScene {
 protected:
  // What the server holds; a null member is left out.
  void Serve(const OrderedJson& adsRegion, const OrderedJson& showCoin = "5") {
    OrderedJson values = OrderedJson::object();
    // The value may be an object or a string. The string form lets a test serve text that is not
    // valid JSON. `Serve` has to be called before `Run`, which starts the scene and its fetch.
    if (!adsRegion.is_null()) values["ads_region"] = adsRegion;
    if (!showCoin.is_null()) values["cf_show_coin"] = showCoin;
    WriteRaw(data.Join(nimbra::RemoteConfig::kFileName), values.dump());
  }
  void FetchOutcomeIs(FetchOutcome outcome) {
    nimbra::testing::Configure([outcome](nimbra::Settings& s) { s.fetchOutcome = outcome; });
  }
  // Starts the scene on a stored record whose full-screen allowance is 77, and lets the fetch
  // and the parse run.
  AdsHelper& Run(const char* country = "vn") {
    device_plugin::PluginControl::SetCountry(country);
    // Neither 77 nor the order 3,2 is produced by `Region` as used here, so finding them later
    // means the stored record is still in force.
    StoreRecord([](sdk::ObjectAdsCf& cf) {
      cf.fullTotalOfday = 77;
      cf.fullStepShow = {3, 2};
    });
    AdsHelper& ads = Start();
    Frames(3);
    return ads;
  }
  // Requires exactly one match, so a step that ran twice fails as well.
  bool Logged(const std::string& line) const { return log.Count(line) == 1; }
  // The second line is logged only when the parse gets to its end; the failure cases below rely on
  // its absence.
  bool ParseFinished() const { return Logged("mysdk: parserConfig0") && Logged("mysdk: parserConfig1"); }
  std::vector<std::string> Regions(const AdsHelper& ads) const {
    std::vector<std::string> keys;
    for (const auto& [key, record] : ads.adsConfigAllRegion) keys.push_back(key);
    return keys;
  }
};

TEST_F(RemoteConfigFetch, AnAbsentOrEmptyValueLeavesTheTableAndStillCopiesTheCoinSwitch) {
  // The first value is null, so `Serve` leaves the member out. The second is present but an empty
  // string, and both must behave alike.
  for (const OrderedJson& adsRegion : {OrderedJson(), OrderedJson("")}) {
    SCOPED_TRACE(adsRegion.dump());
    StartOver();
    Serve(adsRegion);
    // Drops lines logged so far, because `ParseFinished` counts matches and would fail on
    // leftovers from the previous round.
    log.Clear();
    AdsHelper& ads = Run();
    EXPECT_TRUE(ParseFinished());
    // Nothing was served, so "default" is the entry the table starts with.
    EXPECT_EQ(Regions(ads), std::vector<std::string>{"default"});
    EXPECT_EQ(ads.adsConfigCurr.fullTotalOfday, 77);
    EXPECT_EQ(Preferences::GetInt(sdk::NIMhelper::kShowCoinKey, -1), 5);
  }
}

TEST_F(RemoteConfigFetch, TheDevicesRegionIsAppliedOnlyOnAnExactKeyMatch) {
  struct Case {
    const char* country;
    std::vector<const char*> members;
    int fullTotalOfday;  // of the record in force afterwards; 77 is the restored one
  };
  // `Region` gets the position plus one, so "default" carries 1 and "vn" in the first row carries
  // 2. For "us" the result stays 77: the served "default" region is not a fallback. "VN" does not
  // match "vn" either, as case counts.
  const Case cases[] = {
      {"vn", {"default", "vn"}, 2},
      {"us", {"default", "vn"}, 77},
      {"vn", {"VN"}, 77},
      {"vn", {"default"}, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " against " + c.members.back());
    StartOver();
    OrderedJson regions = OrderedJson::object();
    for (std::size_t i = 0; i < c.members.size(); ++i) regions[c.members[i]] = Region(static_cast<int>(i) + 1);
    Serve(regions);
    log.Clear();
    AdsHelper& ads = Run(c.country);
    EXPECT_TRUE(ParseFinished());
    EXPECT_EQ(ads.adsConfigAllRegion.size(), c.members.size());
    // A served object replaces the table's initial content: in the "VN" row no "default" entry may
    // be left.
    EXPECT_EQ(ads.adsConfigAllRegion.count("default"), std::count(c.members.begin(), c.members.end(), std::string("default")));
    EXPECT_EQ(ads.adsConfigCurr.fullTotalOfday, c.fullTotalOfday);
    EXPECT_EQ(Preferences::GetInt("cf_fullTotalOfday"), c.fullTotalOfday);
  }
}

TEST_F(RemoteConfigFetch, AnAppliedRegionHoldsMillisecondsAndInheritsTheStoredFullScreenOrder) {
  OrderedJson regions = OrderedJson::object();
  regions["default"] = Region(1);
  regions["vn"] = Region(2);
  // This region sets a gift order but no full-screen order, so the stored 3,2 must carry over
  // while the gift order becomes 4,0.
  regions["vn"]["step_show_gift"] = "4,0";
  Serve(regions);
  AdsHelper& ads = Run();
  ASSERT_TRUE(Logged("mysdk: ads helper cf1 ads=vn"));
  // The served 45 is multiplied by 1000, and the preference below must hold the converted value
  // too.
  EXPECT_EQ(ads.adsConfigCurr.fullDeltatime, 45000);
  EXPECT_EQ(ads.adsConfigCurr.giftDeltatime, 20000);
  EXPECT_EQ(ads.adsConfigCurr.fullStepShow, (StepList{3, 2}));
  EXPECT_EQ(ads.adsConfigCurr.giftStepShow, (StepList{4, 0}));
  EXPECT_EQ(Names(ads.fullList()), (std::vector<std::string>{"AdsNetC", "AdsNetD"}));
  EXPECT_EQ(Preferences::GetInt("cf_fullDeltatime"), 45000);
  EXPECT_EQ(Preferences::GetString("cf_step_full"), "3,2");
}

TEST_F(RemoteConfigFetch, ARegionMissingARequiredFieldStopsTheParseAndNothingIsApplied) {
  // The regions are read in the order served: "vn" enters the table, "th" fails, and "us" is never
  // reached.
  OrderedJson regions = OrderedJson::object();
  regions["vn"] = Region(1);
  regions["th"] = Region(2);
  regions["th"].erase("countLoseShowSkip");
  regions["us"] = Region(3);
  Serve(regions);
  AdsHelper& ads = Run();
  EXPECT_EQ(Regions(ads), std::vector<std::string>{"vn"});
  // Although "vn" was parsed and is the device's country, it is not applied, because applying
  // waits until all the regions have been read.
  EXPECT_EQ(ads.adsConfigCurr.fullTotalOfday, 77);
  EXPECT_FALSE(log.Contains("mysdk: ads helper cf1 ads=vn"));
  EXPECT_TRUE(Logged("mysdk: ex=ads_region region \"th\": \"countLoseShowSkip\" is missing"));
  EXPECT_FALSE(log.Contains("mysdk: parserConfig1"));
  // The coin switch is handled after the regions, so an error in one of them also keeps it from
  // being stored.
  EXPECT_FALSE(Preferences::HasKey(sdk::NIMhelper::kShowCoinKey));
}

TEST_F(RemoteConfigFetch, AValueThatIsNotAnObjectChangesNothing) {
  // The array and the number are valid JSON but not objects, while the truncated text is not JSON
  // at all.
  for (const char* text : {"[1,2]", "5", "{\"vn\": "}) {
    SCOPED_TRACE(text);
    StartOver();
    Serve(text);
    log.Clear();
    AdsHelper& ads = Run();
    // The text is rejected before the table is touched, so its starting entry is still there.
    EXPECT_EQ(Regions(ads), std::vector<std::string>{"default"});
    EXPECT_EQ(ads.adsConfigCurr.fullTotalOfday, 77);
    // Each text fits one of the two messages, so their counts must add up to one.
    EXPECT_EQ(log.Count("mysdk: ex=ads_region is not a JSON object") + log.Count("mysdk: ex=ads_region is not valid JSON"), 1u);
    EXPECT_FALSE(log.Contains("mysdk: parserConfig1"));
    EXPECT_FALSE(Preferences::HasKey(sdk::NIMhelper::kShowCoinKey));
  }
}

TEST_F(RemoteConfigFetch, TheCoinSwitchIsStoredOnlyWhenItIsAnInt32) {
  struct Case {
    OrderedJson served;
    bool stored;
    int value;
  };
  // Surrounding spaces are accepted, and a served 0 is stored like any other number. "1.5" is
  // rejected instead of being cut to 1. 4294967297 is 2^32 + 1 and would wrap to 1 if it were
  // narrowed to 32 bits without a range check.
  const Case cases[] = {
      {"7", true, 7}, {" -12 ", true, -12}, {0, true, 0}, {"abc", false, 0}, {"1.5", false, 0}, {"4294967297", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.served.dump());
    StartOver();
    Serve(OrderedJson(), c.served);
    log.Clear();
    Run();
    EXPECT_EQ(Preferences::HasKey(sdk::NIMhelper::kShowCoinKey), c.stored);
    // No row serves -1, so reading it back means that nothing was stored.
    EXPECT_EQ(Preferences::GetInt(sdk::NIMhelper::kShowCoinKey, -1), c.stored ? c.value : -1);
    // A bad coin value stops the parse before its closing line, so that line appears exactly when
    // the value was stored.
    EXPECT_EQ(log.Contains("mysdk: parserConfig1"), c.stored);
    EXPECT_EQ(log.Contains("mysdk: ex=remote value \"cf_show_coin\""), !c.stored);
  }
}

TEST_F(RemoteConfigFetch, OnlyASuccessfulFetchIsParsedAndEachOutcomeIsLogged) {
  struct Case {
    FetchOutcome outcome;
    std::vector<std::string> lines;  // the fetch's lines, in order, up to the parse
  };
  // `Pending` logs a completed fetch and yet must not be parsed, so the parse has to depend on the
  // outcome and not on completion.
  const Case cases[] = {
      {FetchOutcome::Throttled, {"mysdk: Fetch encountered an error.", "mysdk: Fetch throttled until "}},
      {FetchOutcome::Error, {"mysdk: Fetch encountered an error.", "mysdk: Fetch failed for unknown reason"}},
      {FetchOutcome::Pending, {"mysdk: Fetch completed successfully!", "mysdk: Latest Fetch call still pending."}},
      {FetchOutcome::Cancelled, {"mysdk: Fetch canceled."}},
      {FetchOutcome::Success, {"mysdk: Fetch completed successfully!", "mysdk: Remote data loaded and ready (last fetch time "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    StartOver();
    OrderedJson regions = OrderedJson::object();
    regions["vn"] = Region(2);
    Serve(regions);
    FetchOutcomeIs(c.outcome);
    log.Clear();
    AdsHelper& ads = Run();
    std::vector<std::string> fetchLines;
    // Keeps the fetch's own lines in log order. They are compared by prefix because some of them
    // end in a time that changes with every run.
    for (const std::string& line : log.Lines())
      for (const char* start : {"mysdk: Fetch", "mysdk: Latest", "mysdk: Remote"})
        if (line.rfind(start, 0) == 0) fetchLines.push_back(line);
    ASSERT_EQ(fetchLines.size(), c.lines.size());
    for (std::size_t i = 0; i < fetchLines.size(); ++i) EXPECT_EQ(fetchLines[i].rfind(c.lines[i], 0), 0u) << fetchLines[i];
    const bool parsed = c.outcome == FetchOutcome::Success;
    EXPECT_EQ(ParseFinished(), parsed);
    EXPECT_EQ(ads.adsConfigCurr.fullTotalOfday, parsed ? 2 : 77);  // the previous run's record otherwise
    // One fetch is made whatever the outcome, so a failed one is not retried within these frames.
    EXPECT_EQ(nimbra::testing::FetchCount(), 1);
  }
}

TEST_F(RemoteConfigFetch, TheThrottleEndIsLoggedInLocalTime) {
  FetchOutcomeIs(FetchOutcome::Throttled);
  Run();
  const std::string prefix = "mysdk: Fetch throttled until ";
  const auto line =
      std::find_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  ASSERT_NE(line, log.Lines().end());
  std::tm tm{};
  tm.tm_isdst = -1;
  ASSERT_NE(strptime(line->c_str() + prefix.size(), "%Y-%m-%d %H:%M:%S", &tm), nullptr) << *line;
  const auto end = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  const auto ahead = end - std::chrono::system_clock::now();
  EXPECT_GT(ahead, std::chrono::minutes(59));  // the stand-in throttles for an hour
  EXPECT_LE(ahead, std::chrono::minutes(60));
}

}  // namespace
