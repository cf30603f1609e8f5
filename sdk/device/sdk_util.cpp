#include "sdk/device/sdk_util.h"

namespace sdk {

std::int64_t SdkUtil::systemCurrentMiliseconds() { return milisecondsAt(std::chrono::system_clock::now()); }

// The system clock counts from the Unix epoch in UTC; the cast truncates towards zero, as the
// division of 100 ns ticks does, so an instant before 1970 rounds the same way.
std::int64_t SdkUtil::milisecondsAt(std::chrono::system_clock::time_point instant) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

}  // namespace sdk
