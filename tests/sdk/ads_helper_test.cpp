#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "sdk/ads/ads_debug_overlay.h"
#include "tests/sdk/ads_fixture.h"

namespace {

using adstest::Answer;
using sdk::AdsHelper;
using sdk::StepList;
using Journal = std::vector<std::string>;

class AdsScheduler : public adstest::AdsScene {};

TEST_F(AdsScheduler, TheRegistryMapsKeysToNetworksADCInSwappedOrder) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.fullStepShow = {4, 3, 2, 1, 0, 7, 2}; });
  AdsHelper& ads = Start();
  EXPECT_EQ(Names(ads.fullList()), (std::vector<std::string>{"AdsNetE", "AdsNetC", "AdsNetD", "AdsNetB", "AdsNetA", "AdsNetD"}));
  EXPECT_EQ(Names(ads.nativeList()), (std::vector<std::string>{"AdsNetA"}));
}

TEST_F(AdsScheduler, WithoutNetworkAOthersAreRegisteredAndTheNativeListIsEmpty) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.nativeStepShow = {4}; });
  // Key 0 is left out, so four networks are registered and the default banner list shrinks from B,
  // A to B. Key 4 in the native step list does not bring another network in.
  AdsHelper& ads = Start({0});
  EXPECT_EQ(ads.registry().size(), 4u);
  EXPECT_EQ(Names(ads.bannerList()), (std::vector<std::string>{"AdsNetB"}));
  EXPECT_TRUE(ads.nativeList().empty());
  ads.showNative({0, 0.0151f, 0.9f, 0.3577f});  // stops at its first step
  EXPECT_TRUE(log.Contains("mysdk: ads helper showNativeCircle isNativeCircle=0"));
}

TEST_F(AdsScheduler, ABannerChainFallsThroughAndStopsAfterTheLast) {
  AdsHelper& ads = Start();
  B().banner = A().banner = Answer::Fail;
  ads.showBanner();
  EXPECT_EQ(journal, (Journal{"AdsNetB banner", "AdsNetB banner", "AdsNetA banner", "AdsNetA banner"}));
  // Three steps for two networks: the last one finds the end of the list and stops. A failing
  // network is asked twice within its own step, so retries add no steps.
  EXPECT_EQ(log.Count("mysdk: ads helper showBannerCircle isBannerCircle=0"), 3u);
  EXPECT_EQ(log.Count("mysdk: ads helper showBanner 1"), 1u);
  EXPECT_EQ(log.Count("mysdk: ads helper showBanner 2"), 1u);
}

TEST_F(AdsScheduler, ABannerInRotationMovesOnOneNetworkPerRequest) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.isBannerCircle = 1; });
  AdsHelper& ads = Start();
  ads.showBanner();
  // In rotation a request takes its network off the list, so the next one starts with A. An empty
  // list is rebuilt by the following request.
  EXPECT_EQ(Names(ads.bannerList()), (std::vector<std::string>{"AdsNetA"}));
  ads.showBanner();
  EXPECT_TRUE(ads.bannerList().empty());
  ads.showBanner();  // rebuilt; B already holds its banner and shows it at once
  // There is no third entry, because showing a banner that is already held needs no request.
  EXPECT_EQ(journal, (Journal{"AdsNetB banner", "AdsNetA banner"}));
  EXPECT_EQ(Names(ads.bannerList()), (std::vector<std::string>{"AdsNetA"}));
  EXPECT_TRUE(B().bannerVisible);
}

TEST_F(AdsScheduler, HidingABannerEndsItsChain) {
  AdsHelper& ads = Start();
  B().banner = Answer::Never;
  B().loadTimeoutSeconds = 1;
  ads.showBanner();
  ads.hideBanner();
  EXPECT_FALSE(B().bannerWanted());
  // Two attempts of 1 s take 120 frames at 60 a second; the other ten are slack. Without them the
  // test could end before the chain had its chance to move on to A.
  Frames(130);  // both of B's attempts time out
  EXPECT_EQ(journal, (Journal{"AdsNetB banner", "AdsNetB banner"}));
  EXPECT_EQ(A().bannerRequests, 0);
}

TEST_F(AdsScheduler, AStepListNamingANetworkTwiceTriesItTwice) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.bannerStepShow = {1, 1}; });
  AdsHelper& ads = Start();
  B().banner = Answer::Fail;
  ads.showBanner();
  // Two entries for B with two attempts each make four requests; a network that has failed is not
  // skipped when it comes up again.
  EXPECT_EQ(journal, (Journal{"AdsNetB banner", "AdsNetB banner", "AdsNetB banner", "AdsNetB banner"}));
}

TEST_F(AdsScheduler, NativeAdsComeFromNetworkAOnly) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.nativeStepShow = {4}; });
  AdsHelper& ads = Start();
  EXPECT_EQ(Names(ads.nativeList()), (std::vector<std::string>{"AdsNetA"}));  // not E, as the record says
  ads.showNative({0, 0.0151f, 0.9f, 0.3577f});                                // the fake answers AD_LOAD_FAIL: A offers none here
  EXPECT_EQ(log.Count("mysdk: ads helper showNativeCircle isNativeCircle=0"), 2u);
  EXPECT_TRUE(log.Contains("mysdk: ads helper showNative 2"));
}

TEST_F(AdsScheduler, TheCountryAnswerSelectsAMatchingRecord) {
  AdsHelper& ads = Start();  // the device plugin answers "vn"; only "default" is known
  EXPECT_TRUE(log.Contains("mysdk: ads helper cf ads=vn"));
  EXPECT_FALSE(log.Contains("mysdk: ads helper cf1 ads="));
  EXPECT_EQ(ads.regionInForce(), "default");

  sdk::ObjectAdsCf vn("vn");
  vn.fullStepShow = {4};
  vn.fullTotalOfday = 3;
  // Removes the "default" record, so the change of record below can only come from the "vn" entry.
  ads.adsConfigAllRegion.clear();
  ads.adsConfigAllRegion.emplace("vn", vn);
  log.Clear();
  // Raising the event makes the helper look up the country again. A count of exactly one log line
  // shows that it handles the event once.
  sdk::NIMhelper::Instance()->countryChanged.Raise();
  EXPECT_EQ(log.Count("mysdk: ads helper cf ads=vn"), 1u);
  EXPECT_EQ(log.Count("mysdk: ads helper cf1 ads=vn"), 1u);
  EXPECT_EQ(ads.regionInForce(), "vn");
  EXPECT_EQ(Names(ads.fullList()), (std::vector<std::string>{"AdsNetE"}));
  // The record that was selected is also written to the preferences, with the step list stored as
  // text.
  EXPECT_EQ(engine::Preferences::GetString("cf_step_full"), "4");
  EXPECT_EQ(engine::Preferences::GetInt("cf_fullTotalOfday"), 3);
  EXPECT_EQ(ads.fullLeftToday(), 200);  // allowances are read at start-up only
}

TEST_F(AdsScheduler, ACountryWithoutARecordKeepsTheRecordInForce) {
  StoreRecord([](sdk::ObjectAdsCf& cf) { cf.fullStepShow = {2}; });
  AdsHelper& ads = Start();
  sdk::ObjectAdsCf us("us");
  us.fullStepShow = {0};
  ads.adsConfigAllRegion.clear();
  ads.adsConfigAllRegion.emplace("us", us);
  ads.adsConfigAllRegion.emplace("default", us);  // no fallback to "default" either
  log.Clear();
  ads.configWithRegion();
  // Comparing the whole log shows that the lookup stopped after reading the country: no record was
  // applied, and the list from the stored record, key 2, stays.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"mysdk: ads helper cf ads=vn"}));
  EXPECT_EQ(Names(ads.fullList()), (std::vector<std::string>{"AdsNetD"}));
}

TEST_F(AdsScheduler, ALaterSchedulerRemovesItselfAndTheFirstSurvivesASceneLoad) {
  AdsHelper& first = Start();
  // Loading the scene brings in a second helper with its own five fakes. The counts are taken
  // after a step, by which time the duplicate must be gone.
  world->LoadScene("Gameplay");
  world->Step();
  EXPECT_EQ(AdsHelper::Instance(), &first);
  EXPECT_EQ(world->FindObjects<AdsHelper>().size(), 1u);
  EXPECT_EQ(world->FindObjects<adstest::FakeNet>().size(), 5u);  // the duplicate's went with it
  EXPECT_EQ(first.registry().size(), 5u);
  // The surviving registry must still point at live adapters: removing the duplicate must not take
  // the first helper's networks along.
  for (const auto& [key, adapter] : first.registry()) EXPECT_TRUE(adapter) << key;
}

TEST_F(AdsScheduler, TheDebugOverlayShowsRecordStateListsAndAllowances) {
  AdsHelper& ads = Start();
  B().loadFull(nullptr);
  const std::vector<std::string> lines = sdk::adsDebugLines(ads);
  // Looks for the text anywhere in a line, so the overlay may add to its lines without failing
  // this test.
  auto has = [&](const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("country vn, record in force: default"));
  EXPECT_TRUE(has("full 1,0,2,3,4"));
  EXPECT_TRUE(has("1 AdsNetB: banner idle | full ready | gift idle"));
  EXPECT_TRUE(has("list full: AdsNetB, AdsNetA, AdsNetD, AdsNetC, AdsNetE"));
  EXPECT_TRUE(has("left today: full 200, gift 100"));
  EXPECT_TRUE(has("last gift: never"));
}

// After a restart the record restored from the store is the one that was applied last: vn's.
TEST_F(AdsScheduler, AfterARestartTheDebugOverlayNamesTheStoredRegionsRecord) {
  engine::Preferences::SetString(AdsHelper::kRegionInForceKey, "vn");
  AdsHelper& ads = Start();
  EXPECT_EQ(ads.regionInForce(), "vn");
  const std::vector<std::string> lines = sdk::adsDebugLines(ads);
  EXPECT_NE(lines.at(0).find("record in force: vn"), std::string::npos) << lines.at(0);
}

}  // namespace
