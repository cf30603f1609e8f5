#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "packages/device_plugin/game_util.h"
#include "packages/device_plugin/locale_country.h"
#include "packages/device_plugin/plugin_classes.h"
#include "packages/device_plugin/plugin_control.h"
#include "tests/support/temp_dir.h"

namespace device_plugin {
namespace {

TEST(DevicePluginTest, TheCountryOfALocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "us"}, {"pt_BR", "br"}, {"de_DE@euro", "de"}, {"vi_VN.utf8@x", "vn"}, {"C", ""}, {"POSIX", ""}, {"", ""},
      {"es_419.UTF-8", ""},  {"en_", ""},     {"en_USA", ""},
  };
  for (const auto& [locale, country] : cases) EXPECT_EQ(CountryFromLocale(locale), country) << locale;
}

// Restores the locale variables of the process when the test ends.
class LocaleEnv {
 public:
  LocaleEnv() {
    // Only variables that are set get saved, as copies, because a later setenv may invalidate the
    // pointer from getenv.
    for (const char* name : {"LC_ALL", "LANG"})
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
  }
  ~LocaleEnv() {
    // Both are cleared first, so a variable that was not set at the start does not keep the test's
    // value.
    unsetenv("LC_ALL");
    unsetenv("LANG");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(DevicePluginTest, LcAllComesBeforeLang) {
  LocaleEnv env;
  setenv("LANG", "fr_FR.UTF-8", 1);
  // A value inherited from the shell would otherwise win over LANG.
  unsetenv("LC_ALL");
  EXPECT_EQ(LocaleCountry(), "fr");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(LocaleCountry(), "jp");
}

class PluginSettingsTest : public ::testing::Test {
 protected:
  PluginSettingsTest() {
    engine::DataFolder::Set(dir.Path());
    PluginControl::Reset();
  }
  // Runs before the members are destroyed, so the temporary folder still exists, and keeps a
  // country set by one test out of the next.
  ~PluginSettingsTest() override { PluginControl::Reset(); }

  TempDir dir;
  engine::LogCapture log;
};

TEST_F(PluginSettingsTest, TheSettingsFileThenTheControlCalls) {
  WriteRaw(dir.Join(PluginControl::kFileName), R"({"country": "kr", "latency_ms": 50, "native_fill": false})");
  PluginSettings s = PluginControl::Settings();
  EXPECT_EQ(s.country, "kr");
  EXPECT_EQ(s.latencyMs, 50);
  EXPECT_FALSE(s.nativeFill);
  PluginControl::SetCountry("th");
  // A control call overrides its own field only; the latency from the file stays at 50.
  EXPECT_EQ(PluginControl::Settings().country, "th");
  EXPECT_EQ(PluginControl::Settings().latencyMs, 50);
}

TEST_F(PluginSettingsTest, BadSettingsAreLoggedAndTheDefaultsKept) {
  WriteRaw(dir.Join(PluginControl::kFileName), R"({"latency_ms": -4, "native_fill": "yes"})");
  EXPECT_EQ(PluginControl::Settings().latencyMs, PluginSettings{}.latencyMs);
  EXPECT_TRUE(PluginControl::Settings().nativeFill);
  EXPECT_TRUE(log.Contains("\"latency_ms\""));
  EXPECT_TRUE(log.Contains("\"native_fill\""));

  // The settings have been read already; the reset lets the file written next take effect.
  PluginControl::Reset();
  WriteRaw(dir.Join(PluginControl::kFileName), "{country: kr");
  EXPECT_EQ(PluginControl::Settings().country, "");
  EXPECT_TRUE(std::filesystem::exists(dir.Join(std::string(PluginControl::kFileName) + ".corrupt")));
}

TEST(DevicePluginTest, VibrateJoltsTheWindowWithinTheMotorsRange) {
  std::vector<std::pair<int, int>> jolts;
  GameUtil::SetJoltHandler([&](int length, int amplitude) { jolts.emplace_back(length, amplitude); });
  // Amplitude is held within 1 to 255, so 999 becomes 255 and -1 becomes 1. A length of 0 gives no
  // jolt, which leaves three for four calls.
  for (auto [length, amplitude] : {std::pair{60, 100}, {30, 999}, {30, -1}, {0, 100}})
    CallStatic(GameUtil::kClassName, "vibrate", {Activity{}, length, amplitude});
  // The handler refers to a local vector and must be gone before the test returns.
  GameUtil::SetJoltHandler(nullptr);
  EXPECT_EQ(jolts, (std::vector<std::pair<int, int>>{{60, 100}, {30, 255}, {30, 1}}));
}

}  // namespace
}  // namespace device_plugin
