// Cloud figures: one analytics event sent through the cloud services once they are ready.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/main_thread_dispatcher.h"

namespace {

class CloudBenchScene {
 public:
  CloudBenchScene() {
    char name[] = "/tmp/brixel-bench-XXXXXX";
    if (mkdtemp(name)) folder_ = name;
    engine::Log::SetStderr(false);
    engine::DataFolder::Set(folder_);
    engine::Preferences::Open(engine::DataFolder::Join(engine::Preferences::kFileName));
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::SetSynchronous(true);
    sdk::NIMhelper::ResetInitialization();
    world_ = std::make_unique<engine::World>();
    world_->CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
    nim_ = world_->CreateNode("NIMhelper")->AddComponent<sdk::NIMhelper>();
    world_->Step();
  }
  ~CloudBenchScene() {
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

void BM_LogEventOnceReady(benchmark::State& state) {
  CloudBenchScene scene;
  if (scene.Nim().statusInitNim != 1) {
    state.SkipWithError("the cloud services did not come up");
    return;
  }
  for (auto _ : state) scene.Nim().logEvent("Show_ads_full");
}
BENCHMARK(BM_LogEventOnceReady);

}  // namespace
