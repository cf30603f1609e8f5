#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "engine/store/moved_aside.h"
#include "packages/cloud/remote_config.h"
#include "tests/packages/cloud_fixture.h"

namespace {

using nimbra::FetchOutcome;
using nimbra::RemoteConfig;
using namespace std::chrono_literals;

class CloudRemoteConfig : public CloudStandIn {
 protected:
  // Activates without waiting for the future, so it applies the new values only if the fetch has
  // finished by the time it returns; the tests here depend on synchronous delivery for that. The
  // future handed back is the fetch's own, so a caller can still see how it ended when there was
  // nothing to activate.
  static nimbra::Future<void> FetchAndActivate(std::chrono::seconds cacheExpiration = 0s) {
    auto fetch = RemoteConfig::FetchAsync(cacheExpiration);
    RemoteConfig::Activate();
    return fetch;
  }
};

TEST_F(CloudRemoteConfig, ShippedValuesServeStructuredValuesAsJsonTextInTheirOrder) {
  // Even a shipped value is unreadable before the first activation, so the checks below cannot
  // pass on leftovers.
  EXPECT_FALSE(RemoteConfig::GetValue("ads_region").HasValue());
  ASSERT_TRUE(FetchAndActivate().IsCompleted());

  const std::string regions = RemoteConfig::GetValue("ads_region").StringValue();
  // Needs a parser that keeps the order of keys: with sorted keys, finding "default" first would
  // say nothing about the order in the text.
  const auto table = engine::OrderedJson::parse(regions);
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.begin().key(), "default");
  for (const auto& [region, record] : table.items()) {
    for (const char* field : {"typeBanner", "fullTotalOfday", "fullLevelStart", "fullNumover", "fullDeltatime",
                              "fullShowWhenReplay", "giftTotalOfday", "giftDeltatime", "countLoseShowSkip"})
      EXPECT_TRUE(record.contains(field)) << region << " lacks " << field;
  }
  EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").LongValue(), 1);
  EXPECT_FALSE(RemoteConfig::GetValue("no_such_key").HasValue());
}

TEST_F(CloudRemoteConfig, FetchedValuesWaitForActivation) {
  WriteRaw(data.Join(RemoteConfig::kFileName), R"({"cf_show_coin": "7"})");
  RemoteConfig::FetchAsync(0s);
  // The fetch is over, but its values are still only staged.
  EXPECT_FALSE(RemoteConfig::GetValue("cf_show_coin").HasValue());
  EXPECT_TRUE(RemoteConfig::Activate());
  EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").StringValue(), "7");
  // The first activation used up the staged values, so true means that something new was applied.
  EXPECT_FALSE(RemoteConfig::Activate());
}

TEST_F(CloudRemoteConfig, AFileInTheDataFolderReplacesTheShippedValues) {
  WriteRaw(data.Join(RemoteConfig::kFileName), R"({"cf_show_coin": 0, "ads_region": {"vn": {"typeBanner": 1}}})");
  FetchAndActivate();
  // Values in the file need not be strings: the number 0 reads as "0", and the nested object as
  // JSON text without the spaces it was written with.
  EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").StringValue(), "0");
  EXPECT_EQ(RemoteConfig::GetValue("ads_region").StringValue(), R"({"vn":{"typeBanner":1}})");
}

TEST_F(CloudRemoteConfig, AnUnreadableOverrideIsMovedAsideAndTheShippedValuesServe) {
  const std::string path = data.Join(RemoteConfig::kFileName);
  int copies = 0;
  for (const char* bad : {"{not json", "[1, 2]"}) {
    WriteRaw(path, bad);
    engine::LogCapture log;
    FetchAndActivate();
    EXPECT_TRUE(log.Contains("is not a JSON object")) << bad;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadRaw(engine::MovedAsideName(path, ++copies)), bad);
    EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").StringValue(), "1");
  }
}

TEST_F(CloudRemoteConfig, AFetchWithinTheCacheExpirationServesTheCachedValues) {
  const std::string path = data.Join(RemoteConfig::kFileName);
  WriteRaw(path, R"({"cf_show_coin": "2"})");
  FetchAndActivate(0s);
  WriteRaw(path, R"({"cf_show_coin": "3"})");
  // The values fetched a moment ago are younger than 3600 s, so the "3" now in the file is not
  // picked up.
  FetchAndActivate(3600s);
  EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").StringValue(), "2");
  FetchAndActivate(0s);
  EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").StringValue(), "3");
  // Counts calls, not reads of the file: the fetch answered from the cache is one of the three.
  EXPECT_EQ(nimbra::testing::FetchCount(), 3);
}

TEST_F(CloudRemoteConfig, FetchOutcomesFollowTheSettings) {
  struct Case {
    FetchOutcome outcome;
    nimbra::FutureStatus future;
    nimbra::LastFetchStatus status;
    nimbra::FetchFailureReason reason;
    bool valuesArrive;
  };
  using FS = nimbra::FutureStatus;
  using LS = nimbra::LastFetchStatus;
  using FR = nimbra::FetchFailureReason;
  const Case cases[] = {
      {FetchOutcome::Success, FS::Completed, LS::Success, FR::None, true},
      {FetchOutcome::Throttled, FS::Faulted, LS::Failure, FR::Throttled, false},
      {FetchOutcome::Error, FS::Faulted, LS::Failure, FR::Error, false},
      {FetchOutcome::Pending, FS::Completed, LS::Pending, FR::None, false},
      {FetchOutcome::Cancelled, FS::Cancelled, LS::Failure, FR::Other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    nimbra::testing::Reset();
    nimbra::testing::Configure([&](nimbra::Settings& s) {
      s.synchronous = true;
      s.fetchOutcome = c.outcome;
    });
    // The run's calendar counts whole milliseconds.
    const auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const auto fetch = FetchAndActivate();
    EXPECT_EQ(fetch.Status(), c.future);
    const nimbra::ConfigInfo info = RemoteConfig::Info();
    EXPECT_EQ(info.lastFetchStatus, c.status);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    EXPECT_EQ(RemoteConfig::GetValue("cf_show_coin").HasValue(), c.valuesArrive);
    if (c.outcome == FetchOutcome::Success) {
      EXPECT_GE(info.fetchTime, before);
    }
    if (c.outcome == FetchOutcome::Throttled) {
      EXPECT_GT(info.throttledEndTime, before);
    }
  }
}

TEST(CloudConfigValue, LongValueReadsDecimalIntegersAndRefusesAnythingElse) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::int64_t> value;  // none: throws
  };
  const Case cases[] = {
      {"42", 42},
      {" -7\n", -7},
      {"+5", 5},
      {"9223372036854775807", INT64_MAX},
      {std::nullopt, 0},
      {"", std::nullopt},
      {"1.5", {}},
      {"abc", {}},
      {"+-5", {}},
      {"12 34", {}},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) {
    const nimbra::ConfigValue value("cf_show_coin", c.text);
    SCOPED_TRACE(c.text.value_or("<absent>"));
    if (c.value)
      EXPECT_EQ(value.LongValue(), *c.value);
    else
      EXPECT_THROW(value.LongValue(), std::invalid_argument);
  }
}

}  // namespace
