// The plugin's answers come on its own thread; the clients raise them on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "packages/device_plugin/native_ad_cards.h"
#include "sdk/device/device_util_client.h"
#include "sdk/device/my_ads_net_a.h"
#include "tests/sdk/country_answer.h"
#include "tests/sdk/sdk_world.h"

namespace sdktest {
namespace {

using device_plugin::PluginControl;

// Has the plugin answer from its own thread after a short latency, so a test sees the result only
// once the dispatcher has run on a later frame.
class PluginClientsThreadsTest : public SdkWorld {
 protected:
  PluginClientsThreadsTest() {
    PluginControl::SetSynchronous(false);
    PluginControl::SetLatencyMs(5);
  }
  // Waits until `done`, for at most ten seconds, stepping frames meanwhile when asked to.
  bool WaitFor(const std::function<bool()>& done, bool stepping = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Without stepping the dispatcher is not drained, so an answer that has arrived stays
      // queued.
      if (stepping) Steps(1);
    }
    return true;
  }

  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(PluginClientsThreadsTest, TheCountryAnswerArrivesOnTheMainThread) {
  PluginControl::SetCountry("VN");
  sdk::DeviceUtilClient client;
  CountryAnswer answer(client);
  client.GetCountryCode(false);
  ASSERT_TRUE(WaitFor([&] { return !answer.country.empty(); }));
  EXPECT_EQ(answer.country, "VN");
  EXPECT_EQ(answer.raisedOn, mainThread);
  EXPECT_EQ(answer.sender, &client);
  EXPECT_EQ(log.Count("mysdk: DeviceUtilClient 1"), 1u);
  EXPECT_EQ(log.Count("mysdk: DeviceUtilClient 2"), 1u);
}

TEST_F(PluginClientsThreadsTest, AnAnswerAfterTheClientIsGoneIsDropped) {
  PluginControl::SetCountry("vn");
  PluginControl::SetLatencyMs(0);
  auto client = std::make_unique<sdk::DeviceUtilClient>();
  bool raised = false;
  client->onGetCountryCode = [&](sdk::DeviceUtilClient&, const sdk::GetCountryCodeArgs&) { raised = true; };
  client->GetCountryCode(false);
  // Stops with the answer queued but not delivered. Stepping here would raise it while the client
  // still exists, and the test would miss the case it is for.
  ASSERT_TRUE(WaitFor([] { return sdk::MainThreadDispatcher::Pending() > 0; }, false));
  client.reset();
  // Drains the queue, which still holds the answer meant for the destroyed client.
  Steps(2);
  EXPECT_FALSE(raised);
}

TEST_F(PluginClientsThreadsTest, NativeAdOutcomesArriveOnTheMainThread) {
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill ? "fill" : "no fill");
    PluginControl::SetNativeFill(fill);
    // Created anew in each pass, so the second starts with its own handlers and without the first
    // one's card.
    sdk::MyAdsNetA ads;
    std::string outcome;
    std::thread::id raisedOn;
    // The comma joins two assignments into one expression: the outcome, then the thread it was
    // raised on.
    ads.HandleOnNativeLoaded = [&](sdk::MyAdsNetA&) { outcome = "loaded", raisedOn = std::this_thread::get_id(); };
    ads.HandleOnNativeLoadFail = [&](sdk::MyAdsNetA&) { outcome = "failed", raisedOn = std::this_thread::get_id(); };
    // The first number comes back below as the card's x (20) and the last as its height (180),
    // which would expose swapped arguments.
    ads.showNative("native-home", 20, 700, 500, 180);
    ASSERT_TRUE(WaitFor([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, fill ? "loaded" : "failed");
    EXPECT_EQ(raisedOn, mainThread);
    const auto cards = device_plugin::NativeAdCards::Shown();
    // A request without fill must leave no card behind, so the failed pass expects 0.
    ASSERT_EQ(cards.size(), fill ? 1u : 0u);
    if (fill) {
      EXPECT_EQ(cards[0].adUnitId, "native-home");
      EXPECT_EQ(cards[0].x, 20);
      EXPECT_EQ(cards[0].height, 180);
      ads.hideNative();
      EXPECT_TRUE(device_plugin::NativeAdCards::Shown().empty());
    }
  }
}

}  // namespace
}  // namespace sdktest
