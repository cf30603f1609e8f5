#include "engine/core/run_clock.h"

#include <pthread.h>

#include <algorithm>

namespace engine {

RunClock& RunClock::Get() {
  static RunClock* clock = [] {
    // A child forked while a delivery thread holds the clock would wait for it for ever: the fork
    // waits until the clock is free, and parent and child let go of it after.
    pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); }, [] { Get().mutex_.unlock(); });
    return new RunClock;
  }();
  return *clock;
}

void RunClock::Simulate(std::int64_t calendarStartMs) {
  {
    std::lock_guard lock(mutex_);
    simulated_ = true;
    simulatedMs_ = targetMs_ = 0;
    calendarStartMs_ = calendarStartMs;
    booked_.clear();
  }
  changed_.notify_all();
}

void RunClock::UseWallClock() {
  {
    std::lock_guard lock(mutex_);
    simulated_ = false;
    booked_.clear();
  }
  changed_.notify_all();
}

bool RunClock::Simulated() {
  std::lock_guard lock(mutex_);
  return simulated_;
}

std::int64_t RunClock::ElapsedLocked() const {
  if (simulated_) return simulatedMs_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(Wall::now() - wallStart_).count();
}

std::int64_t RunClock::ElapsedMs() {
  std::lock_guard lock(mutex_);
  return ElapsedLocked();
}

std::int64_t RunClock::CalendarMs() {
  std::lock_guard lock(mutex_);
  if (simulated_) return calendarStartMs_ + simulatedMs_;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool RunClock::DueOnes() const { return !booked_.empty() && booked_.begin()->dueMs <= targetMs_; }

void RunClock::AdvanceTo(std::int64_t elapsedMs) {
  std::unique_lock lock(mutex_);
  if (!simulated_) return;
  targetMs_ = std::max(targetMs_, elapsedMs);
  // Most frames nothing is due: no thread is woken for them.
  if (DueOnes()) {
    delivering_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !DueOnes(); });
    delivering_ = false;
  }
  simulatedMs_ = targetMs_;
}

RunClock::Appointment RunClock::Book(std::chrono::milliseconds delay) {
  const Appointment a{ElapsedLocked() + std::max<std::int64_t>(0, delay.count()), ++lastOrder_};
  if (simulated_) booked_.insert(a);
  changed_.notify_all();
  return a;
}

void RunClock::Cancel(const Appointment& appointment) {
  if (booked_.erase(appointment)) changed_.notify_all();
}

bool RunClock::WaitForTurn(std::unique_lock<std::mutex>& lock, const Appointment& a) {
  if (!simulated_) {
    if (ElapsedLocked() >= a.dueMs) return true;
    changed_.wait_until(lock, wallStart_ + std::chrono::milliseconds(a.dueMs));
    return false;
  }
  if (!booked_.contains(a)) return true;
  // Answers booked during a frame wait for the runner's next move, even when due already: they
  // must not run beside the frame.
  if (delivering_ && a.dueMs <= targetMs_ && *booked_.begin() == a) {
    simulatedMs_ = std::max(simulatedMs_, a.dueMs);
    return true;
  }
  changed_.wait(lock);
  return false;
}

void RunClock::Finished(const Appointment& appointment) { Cancel(appointment); }

}  // namespace engine
