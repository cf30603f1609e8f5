/*
 * Four threads log 200 lines each at once, and the capture must hold all 4 x 200 = 800 after the
 * join. Stderr is silenced meanwhile to keep the test output readable.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

TEST(LogThreads, LinesFromManyThreadsAllArriveWhole) {
  LogCapture capture;
  Log::SetStderr(false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  Log::SetStderr(true);
  ASSERT_EQ(capture.Lines().size(), 800u);
  EXPECT_EQ(capture.Count("thread 3 line 199"), 1u);
}
