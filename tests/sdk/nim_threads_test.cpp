#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "packages/cloud/test_control.h"
#include "tests/sdk/nim_fixture.h"

namespace {

using sdk::NIMhelper;

// The stand-ins answer on their own threads, as on a phone.
class NimThreads : public NimScene {
 protected:
  void SetUp() override {
    NimScene::SetUp();
    nimbra::testing::Configure([](nimbra::Settings& s) {
      s.synchronous = false;
      s.latencyMs = 2;
    });
    device_plugin::PluginControl::SetSynchronous(false);
    device_plugin::PluginControl::SetLatencyMs(2);
  }

  // Initialized when the fixture is constructed, on the thread that runs the test and steps the
  // frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(NimThreads, AnswersFromOtherThreadsReachTheStateOnTheMainThread) {
  device_plugin::PluginControl::SetCountry("US");
  nimbra::testing::Configure([](nimbra::Settings& s) { s.pushToken = "threaded-registration-token"; });
  world = std::make_unique<engine::World>();
  world->RegisterScene("Gameplay", BuildScene);
  world->LoadScene("Gameplay");
  NIMhelper& nim = *NIMhelper::Instance();
  std::vector<std::thread::id> countryOn;
  nim.countryChanged.Bind([&] { countryOn.push_back(std::this_thread::get_id()); });

  // The three answers may arrive in different frames, so the wait covers them all; otherwise the
  // checks below could read a half-finished state.
  ASSERT_TRUE(FramesUntil([&] { return nim.statusInitNim == 1 && !nim.gcm_id.empty() && !countryOn.empty(); }));
  EXPECT_EQ(nim.countryId, "us");
  // Comparing with a one-element list checks the thread and also that the change was announced
  // just once.
  EXPECT_EQ(countryOn, std::vector<std::thread::id>{mainThread});
  EXPECT_EQ(nim.gcm_id, "threaded-registration-token");
  EXPECT_EQ(engine::Preferences::GetString(NIMhelper::kPushTokenKey), "threaded-registration-token");

  engine::LogCapture log;
  nimbra::testing::SendMessage({"sender", {}});
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("mysdk: from: sender"); }));
}

TEST_F(NimThreads, CallbacksWaitingAtTheGateRunInOrderOnTheMainThread) {
  // A check already answered runs its continuation at once: both callbacks must find it pending,
  // even on a slow (emulated, loaded) machine.
  nimbra::testing::Configure([](nimbra::Settings& s) { s.latencyMs = 300; });
  world = std::make_unique<engine::World>();
  world->CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
  std::vector<std::pair<int, std::thread::id>> ran;
  NIMhelper::Initialize([&](nimbra::DependencyStatus) { ran.emplace_back(1, std::this_thread::get_id()); });
  NIMhelper::Initialize([&](nimbra::DependencyStatus) { ran.emplace_back(2, std::this_thread::get_id()); });
  EXPECT_TRUE(ran.empty());

  ASSERT_TRUE(FramesUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<std::pair<int, std::thread::id>>{{1, mainThread}, {2, mainThread}}));
  Frames(30);  // the second check's answer finds the gate open and runs nothing again
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
