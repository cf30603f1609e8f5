#pragma once
// Where a stand-in package answers: on a thread of its own after a delay, as a real package does,
// or at once on the caller's thread when a test asks for synchronous delivery.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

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

 private:
  using Clock = std::chrono::steady_clock;
  void Run();
  static void RunGuarded(const Task& task);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, Task> tasks_;
  bool synchronous_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started by the first asynchronous post
};

}  // namespace stand_in
