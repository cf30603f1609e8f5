#pragma once
// A benchmark scene of the cloud services after start-up: a data folder of its own, the stand-ins
// answering at once, the dispatcher, NIMhelper and, when asked, the ad scheduler.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/main_thread_dispatcher.h"

class NimBenchScene {
 public:
  // prepare runs once the data folder and the preference store are open, before start-up.
  explicit NimBenchScene(bool withAds = false, const std::function<void()>& prepare = {}) {
    char name[] = "/tmp/brixel-bench-XXXXXX";
    if (mkdtemp(name)) folder_ = name;
    engine::Log::SetStderr(false);
    engine::DataFolder::Set(folder_);
    engine::Preferences::Open(engine::DataFolder::Join(engine::Preferences::kFileName));
    if (prepare) prepare();
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::SetSynchronous(true);
    sdk::NIMhelper::ResetInitialization();
    world_ = std::make_unique<engine::World>();
    world_->CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
    nim_ = world_->CreateNode("NIMhelper")->AddComponent<sdk::NIMhelper>();
    if (withAds) world_->CreateNode("AdsHelper")->AddComponent<sdk::AdsHelper>();
    for (int i = 0; i < 3; ++i) world_->Step();
  }
  ~NimBenchScene() {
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
  NimBenchScene(const NimBenchScene&) = delete;
  NimBenchScene& operator=(const NimBenchScene&) = delete;

  sdk::NIMhelper& Nim() { return *nim_; }

 private:
  std::string folder_;
  std::unique_ptr<engine::World> world_;
  sdk::NIMhelper* nim_ = nullptr;
};
