// The fetch answered on the package's own thread: its completion and the parse still run on the
// main thread, and the scheduler ends up on the device's region.
#include "engine/store/json.h"
#include "packages/cloud/remote_config.h"
#include "tests/sdk/ads_fixture.h"

namespace {

class RemoteConfigThreads : public adstest::AdsScene {
 protected:
  void SetUp() override {
    AdsScene::SetUp();
    nimbra::testing::Configure([](nimbra::Settings& s) {
      s.synchronous = false;
      s.latencyMs = 2;
    });
  }
};

TEST_F(RemoteConfigThreads, AFetchAnsweredOnThePackagesThreadIsParsedOnTheMainThread) {
  engine::OrderedJson values = engine::OrderedJson::parse(R"({
    "ads_region": {"vn": {"typeBanner": 0, "fullTotalOfday": 9, "fullLevelStart": 2, "fullNumover": 1,
                          "fullDeltatime": 45, "fullShowWhenReplay": 1, "giftTotalOfday": 8,
                          "giftDeltatime": 20, "countLoseShowSkip": 3, "step_show_full": "4"}},
    "cf_show_coin": "3"})");
  WriteRaw(data.Join(nimbra::RemoteConfig::kFileName), values.dump());
  sdk::AdsHelper& ads = Start();
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("mysdk: parserConfig1"); }));
  EXPECT_EQ(ads.regionInForce(), "vn");
  EXPECT_EQ(ads.adsConfigCurr.fullDeltatime, 45000);
  ASSERT_EQ(ads.fullList().size(), 1u);
  EXPECT_EQ(ads.fullList().front()->className(), "AdsNetE");
  EXPECT_EQ(engine::Preferences::GetInt(sdk::NIMhelper::kShowCoinKey), 3);
}

}  // namespace
