#pragma once
// Where a stand-in package answers: on a thread of its own after a delay on the run's clock, as a
// real package does, or at once on the caller's thread when a test asks for synchronous delivery.
// Headless, the run's clock is simulated and hands out the turns (engine/core/run_clock.h).
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "engine/core/run_clock.h"

namespace stand_in {

class DeliveryThread {
 public:
  using Task = std::function<void()>;

  DeliveryThread() = default;
  // Drops the tasks not yet due and waits for the one running.
  ~DeliveryThread();
  DeliveryThread(const DeliveryThread&) = delete;
  DeliveryThread& operator=(const DeliveryThread&) = delete;

  // Runs the task once the delay has passed; tasks due at the same time run in posting order.
  // A task that throws is logged and ends only itself.
  void Post(std::chrono::milliseconds delay, Task task);

  void SetSynchronous(bool synchronous);
  // Drops every task not yet run.
  void Clear();

  // Every delivery thread waits this long of wall-clock time before each task: a slow or loaded
  // machine, for tests. Also set by the environment variable BRIXEL_STAND_IN_THREAD_DELAY_MS.
  static void SetThreadDelay(std::chrono::milliseconds delay);

  // At shutdown, before the world that hears the answers goes: returns once no answer is running,
  // and none runs from then on, so none reaches an object being torn down. Not from inside a
  // main-thread dispatcher drain (an answer handing work over waits for the drain to end).
  static void StopAll();
  // Answers run again (tests that start a new world).
  static void ResumeAll();

 private:
  void Run();
  void ClearLocked();  // with the clock's mutex held
  static void RunGuarded(const Task& task);

  static inline bool stopped_ = false;  // under the clock's mutex, as is running_
  static inline int running_ = 0;       // answers running on any delivery thread

  engine::RunClock& clock_ = engine::RunClock::Get();
  std::map<engine::RunClock::Appointment, Task> tasks_;  // under the clock's mutex
  bool synchronous_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started by the first asynchronous post
};

}  // namespace stand_in
