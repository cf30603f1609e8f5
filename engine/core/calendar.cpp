#include "engine/core/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

namespace engine {
namespace {

// 28 years: weekdays and leap days repeat exactly from 1901 to 2099. An instant that a 32-bit
// time_t cannot hold is moved by whole cycles into its range for the time-zone look-up, and the
// years are added back.
constexpr std::int64_t kCycleSeconds = 883612800;
constexpr int kCycleYears = 28;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

CalendarTime LocalCalendar(std::int64_t milliseconds) {
  std::int64_t seconds = FloorDiv(milliseconds, 1000);
  int shiftedYears = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::time_t>::max(), kMin = std::numeric_limits<std::time_t>::min();
  for (; seconds > kMax; shiftedYears += kCycleYears) seconds -= kCycleSeconds;
  for (; seconds < kMin; shiftedYears -= kCycleYears) seconds += kCycleSeconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900 + shiftedYears,
          tm.tm_mon + 1,
          tm.tm_mday,
          tm.tm_hour,
          tm.tm_min,
          tm.tm_sec,
          static_cast<int>(milliseconds - FloorDiv(milliseconds, 1000) * 1000)};
}

CalendarTime UtcCalendar(std::int64_t milliseconds) {
  using namespace std::chrono;
  const sys_time<std::chrono::milliseconds> instant{std::chrono::milliseconds{milliseconds}};
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss clock{instant - day};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count()),
          static_cast<int>(clock.subseconds().count())};
}

std::string CalendarText(const CalendarTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace engine
