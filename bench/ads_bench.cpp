// Rewarded video request: the scheduler's decision and its show walk over five networks, where
// only the last one holds a video (the longest walk), and the decision alone when the interval
// refuses the request.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/device/main_thread_dispatcher.h"

namespace {

// A network whose video stays ready after every show, so each iteration walks the same list.
class ReadyNet : public sdk::AdsBase {
 public:
  explicit ReadyNet(bool ready) : AdsBase("bench") { setGiftloaded(ready); }
  std::string className() const override { return "ReadyNet"; }
  bool showGift(sdk::AdCallBack cb) override {
    cbGiftShow = std::move(cb);
    return true;
  }
};

class AdsBench {
 public:
  explicit AdsBench(std::int32_t giftDeltatime) {
    char name[] = "/tmp/brixel-bench-XXXXXX";
    if (mkdtemp(name)) dir_ = name;
    engine::Log::SetStderr(false);
    engine::DataFolder::Set(dir_);
    engine::Preferences::Open(dir_ + "/" + engine::Preferences::kFileName);
    sdk::ObjectAdsCf cf("default");
    cf.giftTotalOfday = 1 << 30;
    cf.giftDeltatime = giftDeltatime;
    cf.saveStash();
    world_.RegisterScene("Gameplay", [](engine::World& w) {
      w.CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
      ReadyNet* nets[5];
      for (int i = 0; i < 5; ++i) nets[i] = w.CreateNode("net" + std::to_string(i))->AddComponent<ReadyNet>(i == 4);
      auto* ads = w.CreateNode("AdsHelper")->AddComponent<sdk::AdsHelper>();
      ads->adsNetB = nets[0];
      ads->adsNetA = nets[1];
      ads->adsNetD = nets[2];
      ads->adsNetC = nets[3];
      ads->adsNetE = nets[4];
    });
    world_.LoadScene("Gameplay");
    world_.Step();
  }
  ~AdsBench() {
    engine::Preferences::Close();
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  sdk::AdsHelper& ads() { return *sdk::AdsHelper::Instance(); }

 private:
  std::string dir_;
  engine::World world_;
};

void BM_ShowGiftWalkFiveNetworks(benchmark::State& state) {
  AdsBench bench(0);
  sdk::AdsHelper& ads = bench.ads();
  for (auto _ : state)
    if (ads.showGift(nullptr) != 0) state.SkipWithError("not shown");
}
BENCHMARK(BM_ShowGiftWalkFiveNetworks)->Unit(benchmark::kMicrosecond);

void BM_ShowGiftRefusedByTheInterval(benchmark::State& state) {
  AdsBench bench(1 << 30);
  sdk::AdsHelper& ads = bench.ads();
  ads.showGift(nullptr);  // records the show time: every later request is inside the interval
  for (auto _ : state)
    if (ads.showGift(nullptr) <= 0) state.SkipWithError("not refused");
}
BENCHMARK(BM_ShowGiftRefusedByTheInterval)->Unit(benchmark::kMicrosecond);

}  // namespace
