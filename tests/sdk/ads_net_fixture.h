#pragma once
// One network adapter in a world with the dispatcher, over its stand-in package answering at
// once on the test's thread (always filling, no countdown of its own) unless a test says not.
// Show outcomes still wait for the dispatcher's next drain, as on a phone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "packages/adnet_a/network_a.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_d/banner.h"
#include "packages/adnet_d/package.h"
#include "packages/adnet_e/package.h"
#include "packages/adnet_shared/ad_screen.h"
#include "sdk/ads/ads_base.h"
#include "tests/sdk/sdk_world.h"
#include "tests/support/stand_in_networks.h"

namespace adnettest {

// Every outcome a callback received, and whether it ran on the main thread.
class Outcomes {
 public:
  sdk::AdCallBack Callback() {
    return [this](sdk::AD_State state) {
      states.push_back(state);
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
    };
  }
  std::vector<sdk::AD_State> states;
  bool offMainThread = false;

 private:
  std::thread::id mainThread = std::this_thread::get_id();
};

inline void ResetPackages(bool synchronous) {
  for (adnet::Network* n : StandInNetworks()) {
    n->Reset();
    n->Configure([synchronous](adnet::Behaviour& b) {
      b = adnet::Behaviour{};
      b.fillPercent = 100;
      b.latencyMs = synchronous ? 0 : 30;
      b.adSeconds = 1;
      b.synchronous = synchronous;
    });
  }
  adnet_d::Package::Reset();
  adnet_d::Banner::Reset();
  adnet_b::SetRewardVerified(true);
  adnet_a::SetDeviceScale(1);
  adnet::AdScreen::Clear();
}

class AdNetScene : public sdktest::SdkWorld {
 protected:
  AdNetScene() { ResetPackages(true); }
  ~AdNetScene() override {
    for (adnet::Network* n : StandInNetworks()) n->Configure([](adnet::Behaviour& b) { b.synchronous = true; });
    ResetPackages(true);
  }

  // The adapter as the scene sets it up (its ids are settings, copied when it is created), and
  // started with the default privacy flags.
  template <class T>
  T* AddAdapter() {
    T* adapter = AddAdapterWithoutConsent<T>();
    adapter->applyConsent({});  // as the scheduler does before its first request
    return adapter;
  }

  template <class T>
  T* AddAdapterWithoutConsent() {
    world.BeginBatch();
    T* adapter = Add<T>("Ads");
    adapter->android_app_id = "app-1";
    adapter->android_bn_id = " banner-1 ";
    adapter->android_native_id = "native-1";
    adapter->android_full_id = " full-1 ";
    adapter->android_gift_id = " gift-1 ";
    world.EndBatch();
    return adapter;
  }

  // Frames until `done` holds, for packages answering on their own threads; false after 10 s.
  template <class Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The lines of the log that start with `prefix`, in order.
  std::vector<std::string> LinesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  Outcomes outcomes;
};

}  // namespace adnettest
