#pragma once
// The one clock of a run, read by the SDK and the stand-in packages. In a window it is the wall
// clock. Headless it is simulated: the runner moves it to each frame's time, and its calendar
// counts from a start instant, so a run is a fast-forward of a real session.
//
// Answers of the stand-ins are booked on it as appointments. Headless, the clock moves past an
// appointment's time only once that answer has run, and answers due together run one at a time in
// the order they were booked, so a run gives the same answers in the same frames however fast or
// slow the machine is.
#include <chrono>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>

namespace engine {

class RunClock {
 public:
  struct Appointment {
    std::int64_t dueMs = 0;   // on the elapsed time
    std::uint64_t order = 0;  // booking order, among answers due at the same time
    auto operator<=>(const Appointment&) const = default;
  };

  // The process-wide clock; never destroyed (the packages' threads may outlive main()).
  static RunClock& Get();

  // From now on simulated: elapsed time 0, the calendar at `calendarStartMs` (since the Unix epoch,
  // UTC). Meant for the start of a run, before anything is booked: an answer booked on the other
  // clock runs as soon as its thread looks at it.
  void Simulate(std::int64_t calendarStartMs);
  // The wall clock again.
  void UseWallClock();
  bool Simulated();

  // Milliseconds since the run started.
  std::int64_t ElapsedMs();
  // Milliseconds since 1970-01-01T00:00:00 UTC.
  std::int64_t CalendarMs();

  // Simulated: moves the time to `elapsedMs` (never back) and returns once every answer due by then
  // has run; while one runs, the time is the one it was due at. The wall clock: nothing.
  void AdvanceTo(std::int64_t elapsedMs);

  // For the packages' delivery threads, all with Mutex() held.
  std::mutex& Mutex() { return mutex_; }
  Appointment Book(std::chrono::milliseconds delay);
  void Cancel(const Appointment& appointment);
  // True when the answer may run now; otherwise waits until something changes (or, on the wall
  // clock, until it is due) and returns false, so the caller looks again.
  bool WaitForTurn(std::unique_lock<std::mutex>& lock, const Appointment& appointment);
  void Finished(const Appointment& appointment);
  // Wakes every waiting thread, e.g. one that is to stop.
  void WakeAll() { changed_.notify_all(); }
  // Waits for a change (a booking, a move of the time, a wake-up).
  void Wait(std::unique_lock<std::mutex>& lock) { changed_.wait(lock); }

 private:
  using Wall = std::chrono::steady_clock;
  RunClock() = default;
  std::int64_t ElapsedLocked() const;  // with mutex_ held
  bool DueOnes() const;                // simulated, with mutex_ held: an answer due by now is waiting

  std::mutex mutex_;
  std::condition_variable changed_;
  bool simulated_ = false;
  Wall::time_point wallStart_ = Wall::now();
  std::int64_t simulatedMs_ = 0;  // now
  std::int64_t targetMs_ = 0;     // where the runner moves it to
  std::int64_t calendarStartMs_ = 0;
  bool delivering_ = false;  // simulated: the runner waits for the answers due by now
  std::uint64_t lastOrder_ = 0;
  std::set<Appointment> booked_;  // simulated only
};

}  // namespace engine
