#pragma once
// Calendar dates and times of 64-bit millisecond instants (since the Unix epoch), correct past
// 2038 where time_t has 32 bits (32-bit ARM: Android's ABI and Debian's armhf).
#include <cstdint>
#include <string>

namespace engine {

struct CalendarTime {
  int year, month, day;  // month and day from 1
  int hour, minute, second, millisecond;
};

// As the device's clock shows it, in its time zone.
CalendarTime LocalCalendar(std::int64_t milliseconds);
CalendarTime UtcCalendar(std::int64_t milliseconds);

// "2026-12-24 18:05:09".
std::string CalendarText(const CalendarTime& time);

}  // namespace engine
