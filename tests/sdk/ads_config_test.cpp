#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/store/preferences.h"
#include "sdk/ads/object_ads_cf.h"
#include "tests/sdk/sdk_world.h"

namespace {

using engine::Preferences;
using sdk::ObjectAdsCf;
using sdk::StepList;

class AdsConfig : public sdktest::SdkWorld {};

TEST_F(AdsConfig, AnEmptyStoreGivesTheDefaults) {
  const ObjectAdsCf cf("us");
  // The code passed to the constructor is not adopted: "us" goes in and "default" comes out.
  EXPECT_EQ(cf.countrycode, "default");
  EXPECT_EQ(cf.cfShowSplash, "");
  EXPECT_EQ(cf.typeBanner, 0);
  EXPECT_EQ(cf.bannerStepShow, (StepList{1, 0}));
  EXPECT_EQ(cf.nativeStepShow, (StepList{1, 0}));
  EXPECT_EQ(cf.fullStepShow, (StepList{1, 0, 2, 3, 4}));
  EXPECT_EQ(cf.giftStepShow, (StepList{1, 0, 2, 3, 4}));
  EXPECT_EQ(cf.fullTotalOfday, 200);
  EXPECT_EQ(cf.fullLevelStart, 3);
  EXPECT_EQ(cf.fullNumover, 1);
  EXPECT_EQ(cf.fullDeltatime, 60000);
  EXPECT_EQ(cf.fullShowWhenReplay, 1);
  EXPECT_EQ(cf.giftTotalOfday, 100);
  EXPECT_EQ(cf.giftDeltatime, 30000);
  EXPECT_EQ(cf.countLoseShowSkip, 3);
  EXPECT_EQ(cf.countLoseShowFull, 5);
  EXPECT_EQ(cf.isBannerCircle + cf.isNativeCircle + cf.isFullCircle + cf.isGiftCircle, 0);
}

TEST(AdsStepList, ParseCases) {
  struct Case {
    const char* text;
    StepList before;
    StepList after;
  };
  const Case cases[] = {
      {"2, x,,3", {9}, {2, 3}},      {"", {9, 8}, {9, 8}}, {"x", {9}, {}},  {"1,0,2,3,4", {}, {1, 0, 2, 3, 4}},
      {" 4 ,+1,-2", {}, {4, 1, -2}}, {"1,1", {}, {1, 1}},  {",,", {7}, {}}, {"2147483647,2147483648,3.5,0x1", {}, {2147483647}},
  };
  for (const Case& c : cases) {
    StepList list = c.before;
    ObjectAdsCf::parseStepList(c.text, list);
    EXPECT_EQ(list, c.after) << '"' << c.text << '"';
  }
}

TEST_F(AdsConfig, AStoredListWithoutANumberLoadsAsItsDefault) {
  // The parser turns "x" into an empty list and leaves the list alone for ""; loading has to end
  // at the default in both cases.
  Preferences::SetString("cf_step_full", "x");
  Preferences::SetString("cf_step_banner", "");
  const ObjectAdsCf cf("default");
  EXPECT_EQ(cf.fullStepShow, (StepList{1, 0, 2, 3, 4}));
  EXPECT_EQ(cf.bannerStepShow, (StepList{1, 0}));
}

TEST_F(AdsConfig, SavedListsAreNumbersJoinedByCommas) {
  ObjectAdsCf cf("default");
  cf.fullStepShow = {4, 1};
  cf.giftStepShow = {};
  cf.saveStash();
  EXPECT_EQ(Preferences::GetString("cf_step_full"), "4,1");
  // The fallback "unset" tells a key stored as empty text from one that was never written.
  EXPECT_EQ(Preferences::GetString("cf_step_gift", "unset"), "");
}

TEST_F(AdsConfig, ARecordRoundTripsThroughTheStoreAndKeepsTheStoredCode) {
  ObjectAdsCf saved("default");
  saved.countrycode = "vn";
  saved.cfShowSplash = "on";
  saved.typeBanner = 2;
  saved.fullTotalOfday = 7;
  saved.fullLevelStart = 5;
  saved.fullNumover = 2;
  saved.fullDeltatime = 45000;
  saved.fullShowWhenReplay = 0;
  saved.giftTotalOfday = 9;
  saved.giftDeltatime = 12000;
  saved.countLoseShowSkip = 4;
  saved.countLoseShowFull = 6;
  saved.isBannerCircle = 1;
  saved.isNativeCircle = 0;
  saved.isFullCircle = 1;
  saved.isGiftCircle = 0;
  saved.bannerStepShow = {4};
  saved.nativeStepShow = {3, 3};
  saved.fullStepShow = {2, 0};
  saved.giftStepShow = {1};
  saved.saveStash();

  // Each of the twenty keys holds its own field, read back by name.
  const std::pair<const char*, int> ints[] = {{"cf_typeBanner", 2},     {"cf_fullTotalOfday", 7},    {"cf_fullLevelStart", 5},
                                              {"cf_fullNumover", 2},    {"cf_fullDeltatime", 45000}, {"cf_fullShowWhenReplay", 0},
                                              {"cf_giftTotalOfday", 9}, {"cf_giftDeltatime", 12000}, {"cf_countLoseShowSkip", 4},
                                              {"cf_lose_showfull", 6},  {"cf_banner_circle", 1},     {"cf_native_circle", 0},
                                              {"cf_full_circle", 1},    {"cf_gift_circle", 0}};
  for (const auto& [key, value] : ints) EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
  const std::pair<const char*, const char*> texts[] = {{"cf_countrycode", "vn"}, {"cf_show_splas", "on"},
                                                       {"cf_step_banner", "4"},  {"cf_step_native", "3,3"},
                                                       {"cf_step_full", "2,0"},  {"cf_step_gift", "1"}};
  for (const auto& [key, value] : texts) EXPECT_EQ(Preferences::GetString(key, "unset"), value) << key;

  const ObjectAdsCf loaded("us");
  EXPECT_EQ(loaded.countrycode, "vn");
  EXPECT_EQ(loaded.cfShowSplash, "on");
  EXPECT_EQ(loaded.typeBanner, 2);
  EXPECT_EQ(loaded.fullTotalOfday, 7);
  EXPECT_EQ(loaded.fullLevelStart, 5);
  EXPECT_EQ(loaded.fullNumover, 2);
  EXPECT_EQ(loaded.fullDeltatime, 45000);
  EXPECT_EQ(loaded.fullShowWhenReplay, 0);
  EXPECT_EQ(loaded.giftTotalOfday, 9);
  EXPECT_EQ(loaded.giftDeltatime, 12000);
  EXPECT_EQ(loaded.countLoseShowSkip, 4);
  EXPECT_EQ(loaded.countLoseShowFull, 6);
  EXPECT_EQ(loaded.isBannerCircle, 1);
  EXPECT_EQ(loaded.isNativeCircle, 0);
  EXPECT_EQ(loaded.isFullCircle, 1);
  EXPECT_EQ(loaded.isGiftCircle, 0);
  EXPECT_EQ(loaded.bannerStepShow, (StepList{4}));
  EXPECT_EQ(loaded.nativeStepShow, (StepList{3, 3}));
  EXPECT_EQ(loaded.fullStepShow, (StepList{2, 0}));
  EXPECT_EQ(loaded.giftStepShow, (StepList{1}));
}

}  // namespace
