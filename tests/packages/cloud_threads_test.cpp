#include <chrono>
#include <future>
#include <thread>

#include "packages/cloud/app.h"
#include "packages/cloud/messaging.h"
#include "packages/cloud/remote_config.h"
#include "tests/packages/cloud_fixture.h"

namespace {

using namespace std::chrono_literals;

class CloudThreads : public CloudStandIn {
 protected:
  void SetUp() override {
    // Goes first, so that nothing the base sets up can override the settings below.
    CloudStandIn::SetUp();
    nimbra::testing::Configure([](nimbra::Settings& s) {
      s.synchronous = false;
      s.latencyMs = 5;
    });
  }
};

TEST_F(CloudThreads, TheDependencyCheckCompletesOnThePackagesThread) {
  // A check already complete runs its continuation at once, on the caller: the answer must still
  // be pending when it is attached, even on a slow (emulated, loaded) machine.
  nimbra::testing::Configure([](nimbra::Settings& s) { s.latencyMs = 300; });
  std::promise<std::thread::id> answeredOn;
  const auto check = nimbra::App::CheckAndFixDependenciesAsync();
  check.OnCompletion([&](const auto&) { answeredOn.set_value(std::this_thread::get_id()); });
  auto answered = answeredOn.get_future();
  ASSERT_EQ(answered.wait_for(10s), std::future_status::ready);
  EXPECT_NE(answered.get(), std::this_thread::get_id());
  EXPECT_EQ(check.Result(), nimbra::DependencyStatus::Available);
}

TEST_F(CloudThreads, TokensAndMessagesArriveOnThePackagesThread) {
  // The handlers hold these by reference, and a promise takes one value: a second token or message
  // would throw inside the handler.
  std::promise<std::thread::id> tokenOn, messageOn;
  nimbra::Messaging::SubscribeTokenReceived([&](const auto&) { tokenOn.set_value(std::this_thread::get_id()); });
  nimbra::Messaging::SubscribeMessageReceived([&](const auto&) { messageOn.set_value(std::this_thread::get_id()); });
  nimbra::Messaging::SetTokenRegistrationOnInitEnabled(true);
  nimbra::testing::SendMessage({"sender", {}});
  for (auto* p : {&tokenOn, &messageOn}) {
    auto arrived = p->get_future();
    ASSERT_EQ(arrived.wait_for(10s), std::future_status::ready);
    EXPECT_NE(arrived.get(), std::this_thread::get_id());
  }
}

TEST_F(CloudThreads, AResetDropsAnswersNotYetDelivered) {
  // A minute is far longer than the test runs, so the answer is still queued when the reset comes.
  nimbra::testing::Configure([](nimbra::Settings& s) { s.latencyMs = 60000; });
  const auto fetch = nimbra::RemoteConfig::FetchAsync(0s);
  nimbra::testing::Reset();
  // The dropped fetch is neither cancelled nor faulted, so code that waits for it across a reset
  // would get no answer.
  EXPECT_EQ(fetch.Status(), nimbra::FutureStatus::Pending);
}

}  // namespace
