#pragma once
// The SDK's calendar clock in milliseconds: the run's clock (engine/core/run_clock.h).
#include <chrono>
#include <cstdint>

namespace sdk {

class SdkUtil {
 public:
  // Milliseconds since 1970-01-01T00:00:00 UTC.
  static std::int64_t systemCurrentMiliseconds();
  // The same count for a given instant.
  static std::int64_t milisecondsAt(std::chrono::system_clock::time_point instant);
};

}  // namespace sdk
