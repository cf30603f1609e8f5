#include "packages/stand_in/delivery_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace stand_in {
namespace {

using namespace std::chrono_literals;

// Entry and thread id are added under one lock, so equal positions in the two vectors belong
// together. Tests read the vectors directly only once the expected writes are in.
struct Journal {
  std::mutex mutex;
  std::vector<std::string> entries;
  std::vector<std::thread::id> threads;
  void Add(const std::string& entry) {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
    threads.push_back(std::this_thread::get_id());
  }
  std::size_t Size() {
    std::lock_guard lock(mutex);
    return entries.size();
  }
};

bool WaitFor(Journal& journal, std::size_t size) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (journal.Size() < size)
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    else
      std::this_thread::sleep_for(1ms);
  return true;
}

TEST(DeliveryThreadTest, TasksRunOnTheirOwnThreadByDueTime) {
  // Declared before the queue, so it outlives the thread that writes to it.
  Journal journal;
  DeliveryThread delivery;
  delivery.Post(40ms, [&] { journal.Add("late"); });
  // Must not end the thread: the tasks after it still run, and three entries come from four posts.
  delivery.Post(0ms, [] { throw std::runtime_error("lost"); });
  delivery.Post(0ms, [&] { journal.Add("first"); });
  delivery.Post(0ms, [&] { journal.Add("second"); });
  ASSERT_TRUE(WaitFor(journal, 3));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first", "second", "late"}));
  for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DeliveryThreadTest, SynchronousDeliveryRunsOnTheCaller) {
  Journal journal;
  DeliveryThread delivery;
  delivery.SetSynchronous(true);
  // Has run by the time Post returns, so no waiting is needed.
  delivery.Post(1000ms, [&] { journal.Add("now"); });
  ASSERT_EQ(journal.Size(), 1u);
  EXPECT_EQ(journal.threads[0], std::this_thread::get_id());
}

TEST(DeliveryThreadTest, TasksNotYetDueAreDroppedAtTheEnd) {
  std::atomic<bool> ran{false};
  {
    DeliveryThread delivery;
    delivery.Post(10s, [&] { ran = true; });
  }
  EXPECT_FALSE(ran);
}

// At shutdown: StopAll returns only once the answer under way has ended (its objects may then be
// torn down), and nothing runs after it, however due.
TEST(DeliveryThreadTest, StopAllWaitsForTheAnswerUnderWayAndRunsNoMore) {
  std::atomic<bool> started{false}, release{false}, ended{false}, late{false};
  DeliveryThread delivery;  // after what its tasks touch: it goes first
  delivery.Post(0ms, [&] {
    started = true;
    while (!release) std::this_thread::sleep_for(1ms);
    ended = true;
  });
  delivery.Post(0ms, [&] { late = true; });
  while (!started) std::this_thread::sleep_for(1ms);
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    DeliveryThread::StopAll();
    stopped = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(stopped);  // still waiting for the answer under way
  release = true;
  stopper.join();
  EXPECT_TRUE(ended);
  delivery.Post(0ms, [&] { late = true; });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(late);
  DeliveryThread::ResumeAll();
}

// A simulated run clock for one test, the wall clock again after it.
struct SimulatedClock {
  engine::RunClock& clock = engine::RunClock::Get();
  SimulatedClock() { clock.Simulate(1'800'000'000'000); }
  ~SimulatedClock() { clock.UseWallClock(); }
};

// Two packages' threads, each slowed down: every answer has reached the journal before the clock
// has moved past its time, answers due together come in booking order across the threads, and an
// answer booked between moves waits for the next move even when it is due already.
TEST(DeliveryThreadTest, OnASimulatedClockAnswersArriveByTheirTimeInBookingOrder) {
  SimulatedClock simulated;
  Journal journal;
  DeliveryThread cloud, plugin;
  cloud.Post(300ms, [&] {
    std::this_thread::sleep_for(5ms);
    journal.Add("cloud 300");
  });
  plugin.Post(300ms, [&] { journal.Add("plugin 300"); });
  plugin.Post(100ms, [&] {
    std::this_thread::sleep_for(5ms);
    journal.Add("plugin 100");
    cloud.Post(0ms, [&] { journal.Add("cloud after plugin 100"); });
  });
  cloud.Post(1000ms, [&] { journal.Add("cloud 1000"); });

  simulated.clock.AdvanceTo(99);
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(journal.Size(), 0u);
  simulated.clock.AdvanceTo(300);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"plugin 100", "cloud after plugin 100", "cloud 300", "plugin 300"}));
  EXPECT_NE(journal.threads[0], journal.threads[2]);
  for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());

  plugin.Post(0ms, [&] { journal.Add("booked between moves"); });
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(journal.Size(), 4u);
  simulated.clock.AdvanceTo(301);
  EXPECT_EQ(journal.Size(), 5u);
  EXPECT_EQ(simulated.clock.ElapsedMs(), 301);
  EXPECT_EQ(simulated.clock.CalendarMs(), 1'800'000'000'301);
}

TEST(DeliveryThreadTest, OnASimulatedClockAClearedAnswerHoldsNothingUp) {
  SimulatedClock simulated;
  std::atomic<bool> ran{false};
  DeliveryThread delivery;
  delivery.Post(50ms, [&] { ran = true; });
  delivery.Clear();
  simulated.clock.AdvanceTo(100);  // returns: nothing due is left
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace stand_in
