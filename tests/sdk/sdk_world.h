#pragma once
// A world with the main-thread dispatcher, over a fresh data folder and preference store, with
// the stand-in packages back at their defaults (synchronous delivery unless a test says not).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "packages/device_plugin/plugin_control.h"
#include "packages/games_service/games_service.h"
#include "packages/games_service/service_settings.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "tests/support/temp_dir.h"

namespace sdktest {

class SdkWorld : public ::testing::Test {
 protected:
  SdkWorld() {
    engine::DataFolder::Set(dir.Path());
    engine::Preferences::Open(dir.Join(engine::Preferences::kFileName));
    device_plugin::PluginControl::Reset();
    games_service::GamesService::Reset();
    device_plugin::PluginControl::SetSynchronous(true);
    games_service::ServiceControl::SetSynchronous(true);
  }
  ~SdkWorld() override {
    device_plugin::PluginControl::Reset();
    games_service::GamesService::Reset();
    engine::Preferences::Close();
  }

  // A root of its own, as the scene makes the SDK objects.
  template <class T>
  T* Add(const std::string& name) {
    return world.CreateNode(name)->AddComponent<T>();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }

  TempDir dir;
  engine::LogCapture log;
  engine::World world;
  sdk::MainThreadDispatcher* dispatcher = Add<sdk::MainThreadDispatcher>("MainThreadDispatcher");
};

}  // namespace sdktest
