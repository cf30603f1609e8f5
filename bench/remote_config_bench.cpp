// Remote configuration: parserConfig of an "ads_region" value of 50 regions, every field given,
// the device's region last so that it is found and applied (stored, lists rebuilt) each time;
// and the parse into the region table alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "packages/cloud/remote_config.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/ads_region_parser.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/main_thread_dispatcher.h"

namespace {

constexpr int kRegions = 50;

engine::OrderedJson FiftyRegions() {
  engine::OrderedJson regions = engine::OrderedJson::object();
  for (int i = 0; i < kRegions; ++i) {
    engine::OrderedJson r = engine::OrderedJson::object();
    for (const char* f : {"typeBanner", "fullTotalOfday", "fullLevelStart", "fullNumover", "fullDeltatime",
                          "fullShowWhenReplay", "giftTotalOfday", "giftDeltatime", "countLoseShowSkip",
                          "banner_circle", "native_circle", "full_circle", "gift_circle", "count_lose_show_full"})
      r[f] = i % 7 + 1;
    r["step_show_banner"] = "1,0";
    r["step_show_native"] = "1,0";
    r["step_show_full"] = "1,0,2,3,4";
    r["step_show_gift"] = "4,3,2,1,0";
    r["show_splash"] = "0";
    regions[i == kRegions - 1 ? "vn" : "r" + std::to_string(i)] = r;
  }
  return regions;
}

// The cloud services and the scheduler after start-up, with the 50-region value fetched and active.
class RemoteConfigScene {
 public:
  RemoteConfigScene() {
    char name[] = "/tmp/brixel-bench-XXXXXX";
    if (mkdtemp(name)) folder_ = name;
    engine::Log::SetStderr(false);
    engine::DataFolder::Set(folder_);
    engine::Preferences::Open(engine::DataFolder::Join(engine::Preferences::kFileName));
    engine::OrderedJson values = engine::OrderedJson::object();
    values["ads_region"] = FiftyRegions();
    values["cf_show_coin"] = "1";
    std::ofstream(engine::DataFolder::Join(nimbra::RemoteConfig::kFileName)) << values.dump();
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::SetSynchronous(true);
    device_plugin::PluginControl::SetCountry("vn");
    sdk::NIMhelper::ResetInitialization();
    world_ = std::make_unique<engine::World>();
    world_->CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
    nim_ = world_->CreateNode("NIMhelper")->AddComponent<sdk::NIMhelper>();
    world_->CreateNode("AdsHelper")->AddComponent<sdk::AdsHelper>();
    for (int i = 0; i < 3; ++i) world_->Step();
  }
  ~RemoteConfigScene() {
    nimbra::testing::Reset();
    device_plugin::PluginControl::Reset();
    world_->Step();
    world_.reset();
    sdk::NIMhelper::ResetInitialization();
    engine::Preferences::Close();
    engine::DataFolder::Set("");
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  sdk::NIMhelper& Nim() { return *nim_; }

 private:
  std::string folder_;
  std::unique_ptr<engine::World> world_;
  sdk::NIMhelper* nim_ = nullptr;
};

void BM_ParserConfig50Regions(benchmark::State& state) {
  RemoteConfigScene scene;
  for (auto _ : state) scene.Nim().parserConfig();
  const sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  if (!ads || ads->adsConfigAllRegion.size() != kRegions || ads->regionInForce() != "vn")
    state.SkipWithError("the value was not parsed and applied");
}
BENCHMARK(BM_ParserConfig50Regions)->Unit(benchmark::kMicrosecond);

void BM_FillRegionTable50Regions(benchmark::State& state) {
  RemoteConfigScene scene;
  const std::string text = FiftyRegions().dump();
  std::map<std::string, sdk::ObjectAdsCf> table;
  for (auto _ : state) {
    sdk::fillRegionTable(sdk::decodeAdsRegion(text), table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_FillRegionTable50Regions)->Unit(benchmark::kMicrosecond);

}  // namespace
