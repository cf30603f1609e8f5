#include "sdk/device/sdk_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/moved_aside.h"
#include "tests/support/temp_dir.h"

namespace sdk {
namespace {

class SdkSettingsTest : public ::testing::Test {
 protected:
  SdkSettingsTest() { engine::DataFolder::Set(dir.Path()); }
  void Override(const std::string& text) { WriteRaw(dir.Join(SdkSettings::kFileName), text); }

  TempDir dir;
  // Declared before the shipped settings because members are initialised in order: the capture is
  // then already running during that load, and the first test can require it to log nothing.
  engine::LogCapture log;
  const SdkSettings shipped = SdkSettings::Load();
};

TEST_F(SdkSettingsTest, TheShippedFileGivesEveryValue) {
  EXPECT_EQ(shipped.leaderboardHighScoreId, "brixel_high_score");
  EXPECT_EQ(shipped.storeWebHost, "store.example.com");
  EXPECT_EQ(shipped.socialPageBase, "https://social.example.com/");
  EXPECT_EQ(shipped.appPackageId, "com.zenko.brixel");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SdkSettingsTest, AFileInTheDataFolderOverridesValueByValue) {
  // Three outcomes in one file: text replaces the shipped value, a number where text belongs is
  // logged and the shipped value stays, and an unknown name is only logged.
  Override(R"({"app_package_id": "com.zenko.brixel.beta", "store_web_host": 7, "colour": "blue"})");
  const SdkSettings s = SdkSettings::Load();
  EXPECT_EQ(s.appPackageId, "com.zenko.brixel.beta");
  EXPECT_EQ(s.storeWebHost, shipped.storeWebHost);
  EXPECT_EQ(s.leaderboardHighScoreId, shipped.leaderboardHighScoreId);
  EXPECT_TRUE(log.Contains("\"store_web_host\""));
  EXPECT_TRUE(log.Contains("unknown value \"colour\""));
}

TEST_F(SdkSettingsTest, ABadFileIsMovedAsideAndTheShippedValuesStand) {
  int copies = 0;
  for (const char* bad : {"{\"app_package_id\": ", "[\"com.other\"]"}) {
    Override(bad);
    const SdkSettings s = SdkSettings::Load();
    EXPECT_EQ(s.appPackageId, shipped.appPackageId) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir.Join(SdkSettings::kFileName))) << bad;
    EXPECT_EQ(ReadRaw(engine::MovedAsideName(dir.Join(SdkSettings::kFileName), ++copies)), bad);
  }
  EXPECT_TRUE(log.Contains("moved aside, shipped values kept"));
}

}  // namespace
}  // namespace sdk
