// The stand-ins report on threads of their own, after their latency, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "packages/adnet_b/rewarded_video_ad.h"
#include "packages/adnet_e/package.h"
#include "tests/packages/adnet_fixture.h"

namespace {

class AdNetThreads : public AdNetStandIn {
 protected:
  void Note(const std::string& event) {
    std::lock_guard lock(mutex);
    events.push_back(event);
    if (std::this_thread::get_id() == testThread) onTestThread = true;
    changed.notify_all();
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return events.size() >= count; });
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  bool onTestThread = false;
  std::thread::id testThread = std::this_thread::get_id();
};

TEST_F(AdNetThreads, RewardedVideoEventsArriveInOrderOnTheNetworksThread) {
  adnet_b::Network().Configure([](adnet::Behaviour& b) {
    // The base SetUp makes the networks synchronous, which has to be undone for events to come
    // from another thread.
    b.synchronous = false;
    b.fillPercent = 100;
    b.latencyMs = 20;
    b.adSeconds = 1;
    b.reward = adnet::RewardOutcome::Earned;
  });
  adnet_b::RewardedVideoAd ad("gift");
  ad.On().loaded.Subscribe([this] { Note("loaded"); });
  ad.On().completed.Subscribe([this] { Note("completed"); });
  ad.On().succeeded.Subscribe([this] { Note("succeeded"); });
  ad.On().closed.Subscribe([this] { Note("closed"); });
  ad.LoadAd();
  // Show needs a loaded ad, and loading takes 20 ms on the other thread.
  ASSERT_TRUE(WaitFor(1));
  ASSERT_TRUE(ad.Show());
  // The total includes the loaded event, so this waits for the three events of the showing.
  ASSERT_TRUE(WaitFor(4));
  std::lock_guard lock(mutex);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "completed", "succeeded", "closed"}));
  EXPECT_FALSE(onTestThread);
}

TEST_F(AdNetThreads, ObjectLetGoBeforeItsAnswerHearsNothing) {
  adnet_e::Network().Configure([](adnet::Behaviour& b) {
    b.synchronous = false;
    b.fillPercent = 100;
    b.latencyMs = 20;
  });
  // Atomic because a handler would run on a network thread while the test thread reads the count.
  std::atomic<int> answers{0};
  {
    // The ad is let go at the end of this block, well before its answer is due after 20 ms.
    auto ad = adnet_e::Package::NewFullScreenAd();
    ad->On().loaded.Subscribe([&] { ++answers; });
    ad->Load(adnet_e::FullScreenKind::Automatic);
  }
  // Asked later and with the same latency, this ad marks the time: once its answer is in, the
  // first ad's answer would have been due as well.
  auto kept = adnet_e::Package::NewFullScreenAd();
  kept->On().loaded.Subscribe([this] { Note("loaded"); });
  kept->Load(adnet_e::FullScreenKind::Automatic);
  ASSERT_TRUE(WaitFor(1));
  EXPECT_EQ(answers, 0);
}

}  // namespace
