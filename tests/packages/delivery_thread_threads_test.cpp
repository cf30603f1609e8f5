/*
 * Checks a queue of delayed tasks: its own thread runs them by due time, synchronous mode runs
 * them on the caller, and destruction drops those not yet due.
 */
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

// Polls for up to ten seconds, then gives up with false so that a lost task fails the test instead
// of hanging it.
bool WaitFor(Journal& journal, std::size_t size) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (journal.Size() < size)
    if (std::chrono::steady_clock::now() > deadline) return false;
    else std::this_thread::sleep_for(1ms);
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

}  // namespace
}  // namespace stand_in
