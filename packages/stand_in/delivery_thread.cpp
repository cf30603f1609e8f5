#include "packages/stand_in/delivery_thread.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace stand_in {
namespace {

std::chrono::milliseconds DelayFromEnvironment() {
  const char* text = std::getenv("BRIXEL_STAND_IN_THREAD_DELAY_MS");
  if (!text || !*text) return std::chrono::milliseconds(0);
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 10000) {
    engine::Log::Warning(std::string("stand-in: BRIXEL_STAND_IN_THREAD_DELAY_MS must be 0..10000; got '") + text + "', ignored");
    return std::chrono::milliseconds(0);
  }
  return std::chrono::milliseconds(ms);
}

std::atomic<long long>& ThreadDelayMs() {
  static std::atomic<long long> ms{DelayFromEnvironment().count()};
  return ms;
}

}  // namespace

void DeliveryThread::SetThreadDelay(std::chrono::milliseconds delay) { ThreadDelayMs() = delay.count(); }

DeliveryThread::~DeliveryThread() {
  {
    std::lock_guard lock(clock_.Mutex());
    stopping_ = true;
    ClearLocked();
  }
  clock_.WakeAll();
  if (thread_.joinable()) thread_.join();
}

void DeliveryThread::StopAll() {
  engine::RunClock& clock = engine::RunClock::Get();
  std::unique_lock lock(clock.Mutex());
  stopped_ = true;
  while (running_ > 0) clock.Wait(lock);
}

void DeliveryThread::ResumeAll() {
  engine::RunClock& clock = engine::RunClock::Get();
  {
    std::lock_guard lock(clock.Mutex());
    stopped_ = false;
  }
  clock.WakeAll();
}

void DeliveryThread::Post(std::chrono::milliseconds delay, Task task) {
  std::unique_lock lock(clock_.Mutex());
  if (stopped_) return;
  if (synchronous_) {
    lock.unlock();
    RunGuarded(task);
    return;
  }
  tasks_.emplace(clock_.Book(delay), std::move(task));
  if (!thread_.joinable()) thread_ = std::thread(&DeliveryThread::Run, this);
}

void DeliveryThread::SetSynchronous(bool synchronous) {
  std::lock_guard lock(clock_.Mutex());
  synchronous_ = synchronous;
}

void DeliveryThread::Clear() {
  std::lock_guard lock(clock_.Mutex());
  ClearLocked();
}

void DeliveryThread::ClearLocked() {
  for (const auto& [appointment, task] : tasks_) clock_.Cancel(appointment);
  tasks_.clear();
}

void DeliveryThread::Run() {
  std::unique_lock lock(clock_.Mutex());
  while (!stopping_) {
    if (tasks_.empty() || stopped_) {
      clock_.Wait(lock);
      continue;
    }
    const engine::RunClock::Appointment next = tasks_.begin()->first;
    if (!clock_.WaitForTurn(lock, next)) continue;
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    ++running_;
    lock.unlock();
    if (const long long delay = ThreadDelayMs(); delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    RunGuarded(task);
    lock.lock();
    --running_;
    clock_.Finished(next);
    clock_.WakeAll();
  }
}

void DeliveryThread::RunGuarded(const Task& task) {
  // An exception leaving the thread's function would end the process, so it is logged here.
  try {
    task();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("stand-in: a delivery failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("stand-in: a delivery failed");
  }
}

}  // namespace stand_in
