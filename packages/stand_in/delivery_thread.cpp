/*
 * Runs posted tasks one at a time on a single thread, earliest due time first. The thread starts
 * with the first queued task and sleeps until one is due. In synchronous mode Post runs the task
 * in the caller and ignores the delay.
 */
#include "packages/stand_in/delivery_thread.h"

#include <exception>

#include "engine/core/log.h"

namespace stand_in {

DeliveryThread::~DeliveryThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Waiting tasks are dropped without running, and the join below waits for one already under
    // way.
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DeliveryThread::Post(std::chrono::milliseconds delay, Task task) {
  std::unique_lock lock(mutex_);
  if (synchronous_) {
    // Released first, because the task may call Post itself and would otherwise block on this
    // mutex.
    lock.unlock();
    RunGuarded(task);
    return;
  }
  tasks_.emplace(Clock::now() + delay, std::move(task));
  if (!thread_.joinable()) thread_ = std::thread(&DeliveryThread::Run, this);
  lock.unlock();
  wake_.notify_all();
}

void DeliveryThread::SetSynchronous(bool synchronous) {
  std::lock_guard lock(mutex_);
  synchronous_ = synchronous;
}

void DeliveryThread::Clear() {
  std::lock_guard lock(mutex_);
  tasks_.clear();
}

void DeliveryThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto due = tasks_.begin()->first;
    if (Clock::now() < due) {
      // An earlier task, a clear or a stop can end this wait, so the loop checks everything again.
      wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    lock.unlock();
    RunGuarded(task);
    lock.lock();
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
