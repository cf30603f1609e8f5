#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "packages/cloud/test_control.h"
#include "sdk/cloud/device_identifier.h"
#include "tests/sdk/nim_fixture.h"

namespace {

using engine::LogCapture;
using engine::Preferences;
using sdk::NIMhelper;

using NimStartup = NimScene;

TEST_F(NimStartup, TheCountryIsAskedOnlyWhenNoneIsStoredAndKeptInLowerCase) {
  struct Case {
    const char* stored;  // nullptr: none
    const char* answer;
    bool asked;
    const char* country;
  };
  // A stored "default" counts as no country: with the answer "VN" it is asked for and becomes
  // "vn". A stored "vn" stays, and the answer "US" is never requested.
  const Case cases[] = {
      {nullptr, "US", true, "us"},
      {"default", "VN", true, "vn"},
      {"vn", "US", false, "vn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<none>");
    StartOver();
    if (c.stored) Preferences::SetString(NIMhelper::kCountryKey, c.stored);
    device_plugin::PluginControl::SetCountry(c.answer);
    LogCapture log;
    // The scene is opened by hand because `Launch` steps a frame before it returns, and the
    // synchronous answer could then arrive before the handler is bound.
    world = std::make_unique<engine::World>();
    world->RegisterScene("Gameplay", BuildScene);
    world->LoadScene("Gameplay");
    int changed = 0;
    NIMhelper::Instance()->countryChanged.Bind([&] { ++changed; });
    Frames(2);

    NIMhelper& nim = *NIMhelper::Instance();
    EXPECT_EQ(log.Count("mysdk: getcountry code"), c.asked ? 1u : 0u);
    EXPECT_EQ(nim.countryId, c.country);
    EXPECT_EQ(Preferences::GetString(NIMhelper::kCountryKey), c.country);
    EXPECT_EQ(log.Count(std::string("mysdk: countryId=") + c.country), c.asked ? 1u : 0u);
    EXPECT_EQ(changed, c.asked ? 1 : 0);
  }
}

// The request itself fails: logged at the boundary, "default" in memory only, the start goes on.
TEST_F(NimStartup, AFailingCountryRequestFallsBackToDefaultWithoutStoringIt) {
  device_plugin::PluginControl::SetCountryError("SecurityException: no permission to read the country");
  LogCapture log;
  NIMhelper& nim = Launch();
  Frames(2);
  EXPECT_EQ(log.Count("mysdk: ex=SecurityException: no permission to read the country"), 1u);
  EXPECT_EQ(nim.countryId, "default");
  EXPECT_EQ(Preferences::GetString(NIMhelper::kCountryKey, "unset"), "unset");
  EXPECT_FALSE(log.Contains("mysdk: countryId="));
  EXPECT_TRUE(log.Contains("mysdk: nim initInfo4Log 1"));
}

TEST_F(NimStartup, WithoutAnAnswerTheCountryStaysAsStored) {
  // The answer is a minute away, far beyond the frames stepped here, so the country is checked
  // while the request is still open.
  device_plugin::PluginControl::SetLatencyMs(60000);
  device_plugin::PluginControl::SetSynchronous(false);
  Preferences::SetString(NIMhelper::kCountryKey, "default");
  NIMhelper& nim = Launch();
  Frames(3);
  EXPECT_EQ(nim.countryId, "default");
}

TEST_F(NimStartup, AStoredDeviceIdOfTwoCharactersOrFewerIsReplacedByTheDevicesIdentifier) {
  struct Case {
    const char* stored;
    bool replaced;
  };
  // The boundary lies between "ab", which is replaced, and "abc", which is kept although it does
  // not look like a generated identifier.
  for (const Case& c : {Case{"", true}, Case{"a", true}, Case{"ab", true}, Case{"abc", false}}) {
    SCOPED_TRACE(c.stored);
    StartOver();
    Preferences::SetString(NIMhelper::kDeviceIdKey, c.stored);
    LogCapture log;
    NIMhelper& nim = Launch();
    // The identifier is kept in the data folder, so this call returns the one made during `Launch`
    // and not a new one.
    const std::string expected = c.replaced ? sdk::DeviceIdentifier::Get() : c.stored;
    EXPECT_EQ(nim.deviceid, expected);
    EXPECT_EQ(Preferences::GetString(NIMhelper::kDeviceIdKey), expected);
    EXPECT_EQ(log.Count("mysdk: nim initInfo4Log 0"), 1u);
    EXPECT_EQ(log.Count("mysdk: nim initInfo4Log 1"), 1u);
  }
}

TEST(DeviceIdentifier, IsMadeOnceAndKeptInTheDataFolder) {
  TempDir data;
  engine::DataFolder::Set(data.Path());
  const std::string id = sdk::DeviceIdentifier::Get();
  EXPECT_EQ(id.size(), 32u);
  // `npos` means that no character falls outside the lower-case hexadecimal digits.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(sdk::DeviceIdentifier::Get(), id);

  // Unusable content must not be returned as an id. A fresh one is made, the log reports the
  // problem, and a ".corrupt" file appears beside the original name.
  WriteRaw(data.Join(sdk::DeviceIdentifier::kFileName), "not an id");
  LogCapture log;
  const std::string fresh = sdk::DeviceIdentifier::Get();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_TRUE(log.Contains("does not hold a device id"));
  EXPECT_TRUE(std::filesystem::exists(data.Join(std::string(sdk::DeviceIdentifier::kFileName) + ".corrupt")));
  engine::DataFolder::Set("");
}

TEST_F(NimStartup, WithItsDependenciesAvailableTheServicesComeUp) {
  LogCapture log;
  NIMhelper& nim = Launch();

  EXPECT_EQ(nim.statusInitNim, 1);
  EXPECT_EQ(nimbra::testing::FetchCount(), 1);
  const std::vector<std::string> expected{
      "mysdk: nim Start 0",        "mysdk: getcountry code",        "mysdk: nim initInfo4Log 0",
      "mysdk: nim initInfo4Log 1", "mysdk: Nimbra database ready.", "mysdk: Nimbra Messaging Initialized",
      "mysdk: waitPostdata 0"};
  std::vector<std::string> seen;
  for (const std::string& line : log.Lines())
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  EXPECT_EQ(seen, expected);

  Frames(9 * 60);
  EXPECT_EQ(log.Count("mysdk: waitPostdata 1"), 0u);
  Frames(62);
  EXPECT_EQ(log.Count("mysdk: waitPostdata 1"), 1u);
}

TEST_F(NimStartup, WithoutItsDependenciesTheServicesStayDownForGood) {
  struct Case {
    std::optional<nimbra::DependencyStatus> status;  // none: the check fails outright
    const char* logged;
  };
  const Case cases[] = {
      {nimbra::DependencyStatus::Missing, "mysdk: Could not resolve all Nimbra dependencies: Missing"},
      {nimbra::DependencyStatus::OutOfDate, "mysdk: Could not resolve all Nimbra dependencies: OutOfDate"},
      {std::nullopt, "mysdk: ex=the dependency check could not run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    StartOver();
    nimbra::testing::Configure([&](nimbra::Settings& s) { s.dependencyStatus = c.status; });
    LogCapture log;
    NIMhelper& nim = Launch();
    // Further frames give a late start the chance to show itself before its absence is checked.
    Frames(3);
    EXPECT_EQ(log.Count(c.logged), 1u);
    EXPECT_FALSE(log.Contains("mysdk: Nimbra database ready."));
    EXPECT_FALSE(log.Contains("mysdk: Nimbra Messaging Initialized"));
    EXPECT_EQ(nim.statusInitNim, 0);
    // The remote configuration fetch sits behind the same gate, so a failed check must also keep
    // it from being made.
    EXPECT_EQ(nimbra::testing::FetchCount(), 0);
  }
}

TEST_F(NimStartup, TheFirstInstanceSurvivesSceneLoadsAndALaterOneDestroysItself) {
  NIMhelper& first = Launch();
  // Loading the scene again runs `BuildScene` again and so creates a second `NIMhelper`. The two
  // frames let it remove itself before the count.
  world->LoadScene("Gameplay");
  Frames(2);
  EXPECT_EQ(NIMhelper::Instance(), &first);
  EXPECT_EQ(world->FindObjects<NIMhelper>().size(), 1u);
}

TEST_F(NimStartup, OnceTheCheckHasFinishedTheGateAnswersAtOnce) {
  nimbra::testing::Configure([](nimbra::Settings& s) { s.dependencyStatus = nimbra::DependencyStatus::Updating; });
  Launch();
  std::vector<nimbra::DependencyStatus> ran;
  // The callback must run before `Initialize` returns, as no frame is stepped afterwards. The
  // status `Updating` shows that a check which ended without success still counts as finished.
  NIMhelper::Initialize([&](nimbra::DependencyStatus s) { ran.push_back(s); });
  EXPECT_EQ(ran, std::vector<nimbra::DependencyStatus>{nimbra::DependencyStatus::Updating});
}

}  // namespace
