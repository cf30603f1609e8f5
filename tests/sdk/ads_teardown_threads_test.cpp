// The app shutting down while the ad networks' answers are on their way: once the stand-ins'
// deliveries are stopped, no answer reaches an adapter that the world's teardown frees (AddressSanitizer
// and ThreadSanitizer watch the adapters' memory).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "packages/adnet_b/network_b.h"
#include "packages/stand_in/delivery_thread.h"
#include "sdk/ads/ads_net_b.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "tests/sdk/ads_net_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(AdsTeardownThreads, NoAnswerReachesAnAdapterTornDownAtShutdown) {
  TempDir dir;
  engine::DataFolder::Set(dir.Path());
  engine::Preferences::Open(dir.Join(engine::Preferences::kFileName));
  adnettest::ResetPackages(false);
  adnet_b::Network().Configure([](adnet::Behaviour& b) { b.latencyMs = 1; });
  for (int round = 0; round < 20; ++round) {
    auto world = std::make_unique<engine::World>();
    world->CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
    world->BeginBatch();
    auto* ads = world->CreateNode("Ads")->AddComponent<sdk::AdsNetB>();
    ads->android_full_id = "full-1";
    ads->android_gift_id = "gift-1";
    ads->android_bn_id = "banner-1";
    world->EndBatch();
    world->Step();
    ads->loadFull(nullptr);
    ads->loadGift(nullptr);
    ads->loadBanner(nullptr);
    std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 4)));  // answers land during the teardown
    stand_in::DeliveryThread::StopAll();
    world.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    stand_in::DeliveryThread::ResumeAll();
  }
  adnettest::ResetPackages(true);
  engine::Preferences::Close();
}

}  // namespace
