// A child forked while another thread is reading the run's clock can read it too.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/run_clock.h"

namespace engine {
namespace {

TEST(RunClockFork, AChildForkedWhileAThreadReadsTheClockReadsItToo) {
  RunClock& clock = RunClock::Get();
  std::atomic<bool> stop = false;
  std::thread reader([&] {
    while (!stop) clock.ElapsedMs();
  });
  int stuck = 0;
  for (int i = 0; i < 50; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(2);  // a child stuck on the clock ends by the alarm
      clock.ElapsedMs();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    stuck += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  stop = true;
  reader.join();
  EXPECT_EQ(stuck, 0) << "children stuck on the clock";
}

}  // namespace
}  // namespace engine
