#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "packages/cloud/app.h"
#include "packages/cloud/settings.h"
#include "tests/packages/cloud_fixture.h"

namespace {

using nimbra::DependencyStatus;
using nimbra::Settings;

using CloudSettings = CloudStandIn;

TEST_F(CloudSettings, AMissingFileGivesTheDefaults) {
  const Settings s = Settings::Load();
  EXPECT_EQ(s.dependencyStatus, DependencyStatus::Available);
  EXPECT_EQ(s.fetchOutcome, nimbra::FetchOutcome::Success);
  EXPECT_EQ(s.latencyMs, 150);
  EXPECT_FALSE(s.synchronous);
  EXPECT_FALSE(s.pushToken);
}

TEST_F(CloudSettings, TheFileSetsEveryBehaviour) {
  // Each value differs from its default, so an entry that was ignored would show up below.
  WriteRaw(data.Join(Settings::kFileName), R"({"dependency_status": "out_of_date", "fetch_outcome": "throttled",
      "latency_ms": 0, "synchronous": true, "push_token": "tok-123"})");
  const Settings s = Settings::Load();
  EXPECT_EQ(s.dependencyStatus, DependencyStatus::OutOfDate);
  EXPECT_EQ(s.fetchOutcome, nimbra::FetchOutcome::Throttled);
  EXPECT_EQ(s.latencyMs, 0);
  EXPECT_TRUE(s.synchronous);
  EXPECT_EQ(s.pushToken, "tok-123");
}

TEST_F(CloudSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Covers unknown names, wrong types and numbers out of range; 90000 is refused like -5, so the
  // latency has an upper limit too.
  const Case cases[] = {
      {R"({"dependency_status": "broken"})", "\"dependency_status\" is \"broken\""},
      {R"({"dependency_status": 3})", "\"dependency_status\""},
      {R"({"fetch_outcome": "sometimes"})", "\"fetch_outcome\" is \"sometimes\""},
      {R"({"latency_ms": -5})", "\"latency_ms\""},
      {R"({"latency_ms": 90000})", "\"latency_ms\""},
      {R"({"synchronous": "yes"})", "\"synchronous\""},
  };
  for (const Case& c : cases) {
    WriteRaw(data.Join(Settings::kFileName), c.json);
    // A fresh capture each round, so a message from an earlier case cannot satisfy this one.
    engine::LogCapture log;
    const Settings s = Settings::Load();
    EXPECT_TRUE(log.Contains(c.logged)) << c.json;
    // All the defaults are checked for each case, so a bad entry cannot disturb its neighbours
    // unnoticed.
    EXPECT_EQ(s.dependencyStatus, DependencyStatus::Available) << c.json;
    EXPECT_EQ(s.fetchOutcome, nimbra::FetchOutcome::Success) << c.json;
    EXPECT_EQ(s.latencyMs, 150) << c.json;
    EXPECT_FALSE(s.synchronous) << c.json;
  }
}

TEST_F(CloudSettings, AnUnparsableFileIsMovedAside) {
  const std::string path = data.Join(Settings::kFileName);
  // The text breaks off after a complete latency entry; getting 150 and not 0 shows that nothing
  // is salvaged from a broken file.
  WriteRaw(path, "{\"latency_ms\": 0,");
  engine::LogCapture log;
  EXPECT_EQ(Settings::Load().latencyMs, 150);
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
}

TEST_F(CloudSettings, TheDependencyCheckAnswersTheStatusOfTheSettings) {
  const std::optional<DependencyStatus> cases[] = {DependencyStatus::Available, DependencyStatus::Missing, std::nullopt};
  for (const auto& status : cases) {
    SCOPED_TRACE(status ? "status " + std::to_string(static_cast<int>(*status)) : std::string("no status"));
    nimbra::testing::Configure([&](Settings& s) { s.dependencyStatus = status; });
    const auto check = nimbra::App::CheckAndFixDependenciesAsync();
    if (status) {
      ASSERT_TRUE(check.IsCompleted());
      EXPECT_EQ(check.Result(), *status);
    } else {
      EXPECT_TRUE(check.IsFaulted());
      EXPECT_THROW(check.Result(), std::runtime_error);
    }
  }
}

TEST(CloudDependencyStatus, NamesAndSettingSpellings) {
  EXPECT_EQ(nimbra::DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_EQ(nimbra::DependencyStatusName(DependencyStatus::PermissionDenied), "PermissionDenied");
  EXPECT_EQ(nimbra::ParseDependencyStatus("out_of_date"), DependencyStatus::OutOfDate);
  // Only the spelling with underscores is accepted in settings; the enumerator's own name gives no
  // value rather than a default.
  EXPECT_EQ(nimbra::ParseDependencyStatus("OutOfDate"), std::nullopt);
  EXPECT_EQ(static_cast<int>(DependencyStatus::Available), 0);
}

}  // namespace
