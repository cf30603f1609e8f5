// Remote configuration: parserConfig of an "ads_region" value of 50 regions, every field given,
// the device's region last so that it is found and applied (stored, lists rebuilt) each time;
// and the parse into the region table alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/store/data_folder.h"
#include "engine/store/json.h"
#include "packages/cloud/remote_config.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/ads_region_parser.h"
#include "sdk/cloud/nim_helper.h"
#include "bench/nim_bench_scene.h"

namespace {

constexpr int kRegions = 50;

engine::OrderedJson FiftyRegions() {
  engine::OrderedJson regions = engine::OrderedJson::object();
  for (int i = 0; i < kRegions; ++i) {
    engine::OrderedJson r = engine::OrderedJson::object();
    for (const char* f : {"typeBanner", "fullTotalOfday", "fullLevelStart", "fullNumover", "fullDeltatime", "fullShowWhenReplay",
                          "giftTotalOfday", "giftDeltatime", "countLoseShowSkip", "banner_circle", "native_circle", "full_circle",
                          "gift_circle", "count_lose_show_full"})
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
void PrepareFiftyRegions() {
  engine::OrderedJson values = engine::OrderedJson::object();
  values["ads_region"] = FiftyRegions();
  values["cf_show_coin"] = "1";
  std::ofstream(engine::DataFolder::Join(nimbra::RemoteConfig::kFileName)) << values.dump();
  device_plugin::PluginControl::SetCountry("vn");
}

void BM_ParserConfig50Regions(benchmark::State& state) {
  NimBenchScene scene(true, PrepareFiftyRegions);
  for (auto _ : state) scene.Nim().parserConfig();
  const sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  if (!ads || ads->adsConfigAllRegion.size() != kRegions || ads->regionInForce() != "vn")
    state.SkipWithError("the value was not parsed and applied");
}
BENCHMARK(BM_ParserConfig50Regions)->Unit(benchmark::kMicrosecond);

void BM_FillRegionTable50Regions(benchmark::State& state) {
  NimBenchScene scene(true, PrepareFiftyRegions);
  const std::string text = FiftyRegions().dump();
  std::map<std::string, sdk::ObjectAdsCf> table;
  for (auto _ : state) {
    sdk::fillRegionTable(sdk::decodeAdsRegion(text), table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_FillRegionTable50Regions)->Unit(benchmark::kMicrosecond);

}  // namespace
