#pragma once
// NIMhelper in a scene of its own with the dispatcher, on a fresh data folder and preference store,
// with the cloud and device-plugin stand-ins answering synchronously (answers that cross threads
// still wait for the next drain) unless a test says otherwise. The remote configuration serves no
// values unless a test writes its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "packages/cloud/remote_config.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "tests/support/temp_dir.h"

class NimScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::Set(data.Path());
    engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
    engine::Preferences::Open(data.Join("prefs.db"));
    WriteRaw(data.Join(nimbra::RemoteConfig::kFileName), "{}");
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::Reset();
    device_plugin::PluginControl::SetSynchronous(true);
    device_plugin::PluginControl::SetCountry("vn");
    sdk::NIMhelper::ResetInitialization();
  }

  void TearDown() override {
    nimbra::testing::Reset();
    device_plugin::PluginControl::Reset();
    if (world) Frames(2);  // answers already queued end here, not in the next test
    world.reset();
    sdk::NIMhelper::ResetInitialization();
    engine::Preferences::Close();
    engine::DataFolder::Set("");
  }

  // A fresh process on an emptied data folder, for the next case of a table.
  void StartOver() {
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
    SetUp();
  }

  // The first scene: the dispatcher and the cloud services, as the app makes them.
  static void BuildScene(engine::World& w) {
    w.CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
    w.CreateNode("NIMhelper")->AddComponent<sdk::NIMhelper>();
  }

  // Creates the scene and runs its first frame (the start steps).
  sdk::NIMhelper& Launch() {
    world = std::make_unique<engine::World>();
    world->RegisterScene("Gameplay", BuildScene);
    world->LoadScene("Gameplay");
    world->Step();
    return *sdk::NIMhelper::Instance();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }

  // Steps frames until the condition holds (or a generous bound runs out), for answers that
  // come from the stand-ins' own threads.
  template <class Condition>
  bool FramesUntil(Condition done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      world->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  TempDir data;
  std::unique_ptr<engine::World> world;
};
