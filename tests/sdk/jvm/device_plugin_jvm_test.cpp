// The SDK's device-plugin users over JNI, against the Java stand-ins of the plugin and the
// platform: the country answer, vibration, native ads, URL intents, and the thread rule.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "sdk/device/device_bridge.h"
#include "sdk/device/device_util_client.h"
#include "sdk/device/game_helper.h"
#include "sdk/device/my_ads_net_a.h"
#include "tests/sdk/country_answer.h"
#include "tests/sdk/jvm/jvm_fixture.h"

namespace jvmtest {
namespace {

using DevicePlugin = JvmWorld;

TEST_F(DevicePlugin, TheBridgeIsTheJniOneOnceAttached) { EXPECT_TRUE(sdk::DeviceBridge::IsJni()); }

TEST_F(DevicePlugin, TheCountryAnswerReachesTheMainThreadHoweverThePluginSendsIt) {
  for (const char* answer : {"during", "thread"}) {
    SCOPED_TRACE(answer);
    StandIns::Set("answer", answer);
    StandIns::Set("country", "VN");
    sdk::DeviceUtilClient client;
    sdktest::CountryAnswer received(client);
    client.GetCountryCode(false);
    EXPECT_EQ(StandIns::TakeCalls(), "getCountryCode false");
    ASSERT_TRUE(FramesUntil([&] { return !received.country.empty(); }));
    EXPECT_EQ(received.country, "VN");
    EXPECT_EQ(received.raisedOn, mainThread);
    EXPECT_EQ(received.sender, &client);
  }
  EXPECT_EQ(log.Count("mysdk: DeviceUtilClient 1"), 2u);
  EXPECT_EQ(log.Count("mysdk: DeviceUtilClient 2"), 2u);
}

TEST_F(DevicePlugin, AnAnswerAfterTheClientIsGoneIsDropped) {
  StandIns::Set("answer", "during");
  auto client = std::make_unique<sdk::DeviceUtilClient>();
  bool raised = false;
  client->onGetCountryCode = [&](sdk::DeviceUtilClient&, const sdk::GetCountryCodeArgs&) { raised = true; };
  client->GetCountryCode(false);
  client.reset();
  Steps(2);
  EXPECT_FALSE(raised);
}

TEST_F(DevicePlugin, VibrationPassesItsNumbersAndSwallowsFailures) {
  auto* helper = Add<sdk::GameHelper>("GameHelper");
  helper->Vibrate(60, 100);
  EXPECT_EQ(StandIns::TakeCalls(), "vibrate 60 100");
  StandIns::Set("activity", "none");
  helper->Vibrate(60, 100);
  EXPECT_EQ(StandIns::TakeCalls(), "");
  EXPECT_EQ(log.Count("mysdk Vibrate 1"), 2u);
  EXPECT_FALSE(log.Contains("mysdk: ex="));
}

TEST_F(DevicePlugin, NativeAdOutcomesArriveOnTheMainThread) {
  for (const char* fill : {"yes", "no"}) {
    SCOPED_TRACE(fill);
    StandIns::Set("fill", fill);
    sdk::MyAdsNetA ads;
    std::string outcome;
    std::thread::id raisedOn;
    ads.HandleOnNativeLoaded = [&](sdk::MyAdsNetA&) { outcome = "loaded", raisedOn = std::this_thread::get_id(); };
    ads.HandleOnNativeLoadFail = [&](sdk::MyAdsNetA&) { outcome = "failed", raisedOn = std::this_thread::get_id(); };
    ads.showNative("native-home", 20, 700.5f, 500, 180);
    ads.hideNative();
    EXPECT_EQ(StandIns::TakeCalls(), "showNative native-home 20.0 700.5 500.0 180.0\nhideNative");
    EXPECT_TRUE(outcome.empty());  // never on the caller's stack
    ASSERT_TRUE(FramesUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, std::string(fill) == "yes" ? "loaded" : "failed");
    EXPECT_EQ(raisedOn, mainThread);
  }
  EXPECT_EQ(log.Count("mysdk: MyAdsNetA 1"), 2u);
  EXPECT_EQ(log.Count("mysdk: MyAdsNetA 2"), 2u);
}

TEST_F(DevicePlugin, StoreLinksOpenAsViewIntentsOfTheActivity) {
  auto* helper = Add<sdk::GameHelper>("GameHelper");
  helper->gotoStore("com.example.puzzle");
  EXPECT_EQ(StandIns::TakeCalls(),
            "startActivity Intent { act=android.intent.action.VIEW dat=market://details?id=com.example.puzzle }");
  StandIns::Set("intents", "refused");
  helper->gotoStore("com.example.puzzle");
  EXPECT_TRUE(
      log.Contains("mysdk: ex=open market://details?id=com.example.puzzle: java.lang.IllegalStateException: "
                   "No Activity found to handle"));
}

TEST_F(DevicePlugin, CallsFromAnotherNativeThreadAreRefused) {
  sdk::DeviceUtilClient client;
  std::string error;
  std::thread([&] {
    try {
      client.GetCountryCode(false);
    } catch (const sdk::PluginError& e) {
      error = e.what();
    }
  }).join();
  EXPECT_EQ(error, "the device bridge is for the main thread only");
  EXPECT_EQ(StandIns::TakeCalls(), "");
}

// Every local reference is released: newer VMs warn (check:jni) or abort (Android, at 512) once a
// native frame holds too many; the tests run inside one, as the game does on a phone.
TEST_F(DevicePlugin, ThousandsOfCallsLeaveNoLocalReferencesBehind) {
  StandIns::Set("answer", "never");
  auto* helper = Add<sdk::GameHelper>("GameHelper");
  sdk::MyAdsNetA ads;
  for (int i = 0; i < 2000; ++i) {
    sdk::DeviceUtilClient client;
    client.GetCountryCode(false);
    helper->Vibrate(60, 100);
    ads.hideNative();
  }
  const std::string calls = StandIns::TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 3 * 2000 - 1);
}

}  // namespace
}  // namespace jvmtest
