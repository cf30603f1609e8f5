/*
 * Exercises queueing from other threads: work enqueued by a producer must run on the thread that
 * steps the world. One case compares thread ids across a single hand-over. The other has four
 * producers queue 2,000 items in total while the main thread keeps stepping, then checks each
 * producer's order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/device/main_thread_dispatcher.h"
#include "tests/sdk/sdk_world.h"

namespace sdktest {
namespace {

using sdk::MainThreadDispatcher;

using DispatcherThreadsTest = SdkWorld;

TEST_F(DispatcherThreadsTest, AnActionFromAnotherThreadRunsOnTheMainThreadInTheNextDrain) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id producerThread;
  std::thread::id ranOn;
  std::thread producer([&] {
    producerThread = std::this_thread::get_id();
    MainThreadDispatcher::Instance().Enqueue([&] { ranOn = std::this_thread::get_id(); });
  });
  // Joining first guarantees that the action is queued before the step and that `producerThread`
  // can be read without a race.
  producer.join();
  // A default-constructed id stands for no thread, so this shows the action has not run yet.
  EXPECT_EQ(ranOn, std::thread::id());
  Steps(1);
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_NE(ranOn, producerThread);
}

// Producers look up the dispatcher for every item while the main thread makes and drops objects
// and drains: every item runs once, each producer's in its own order.
TEST_F(DispatcherThreadsTest, ManyProducersWhileTheMainThreadWorks) {
  constexpr int kThreads = 4;
  constexpr int kItems = 500;
  std::map<int, std::vector<int>> seen;  // main thread only
  std::atomic<int> done{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      // `t` and `i` are copied because the action runs after the loop has moved on. `seen` needs
      // no lock as long as the actions run on the main thread.
      for (int i = 0; i < kItems; ++i) MainThreadDispatcher::Instance().Enqueue([&seen, t, i] { seen[t].push_back(i); });
      ++done;
    });
  // Both conditions are needed: the queue can be empty for a moment while producers are still
  // working, and the last producer can finish with items still queued.
  while (done < kThreads || MainThreadDispatcher::Pending() > 0) {
    world.Destroy(world.CreateNode("churn"));
    Steps(1);
  }
  for (auto& p : producers) p.join();
  Steps(1);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [thread, items] : seen) {
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kItems)) << "producer " << thread;
    for (int i = 0; i < kItems; ++i) EXPECT_EQ(items[i], i) << "producer " << thread;
  }
}

}  // namespace
}  // namespace sdktest
