#include "sdk/device/sdk_util.h"

#include "engine/core/run_clock.h"

namespace sdk {

// The run's calendar: the wall clock in a window, the simulated one headless.
std::int64_t SdkUtil::systemCurrentMiliseconds() { return engine::RunClock::Get().CalendarMs(); }

// The system clock counts from the Unix epoch in UTC; the cast truncates towards zero, as the
// division of 100 ns ticks does, so an instant before 1970 rounds the same way.
std::int64_t SdkUtil::milisecondsAt(std::chrono::system_clock::time_point instant) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

}  // namespace sdk
