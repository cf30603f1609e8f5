#include "engine/core/calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {

// The process's time zone for one test, restored after it.
class CalendarTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  void Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_ = getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

std::string Text(const CalendarTime& t) { return CalendarText(t) + "." + std::to_string(t.millisecond); }

// Past 2038 a 32-bit time_t wraps to 1901: the daily ad allowances would never reset again.
TEST_F(CalendarTest, InstantsOnBothSidesOf2038) {
  struct Case {
    std::int64_t ms;
    const char* utc;
    const char* paris;  // CET / CEST
  };
  const Case cases[] = {
      {0, "1970-01-01 00:00:00.0", "1970-01-01 01:00:00.0"},
      {-1, "1969-12-31 23:59:59.999", "1970-01-01 00:59:59.999"},
      {1798155000000, "2026-12-24 23:30:00.0", "2026-12-25 00:30:00.0"},
      {2147483648000, "2038-01-19 03:14:08.0", "2038-01-19 04:14:08.0"},
      {2208987000000, "2039-12-31 23:30:00.0", "2040-01-01 00:30:00.0"},
      {2214129600250, "2040-02-29 12:00:00.250", "2040-02-29 13:00:00.250"},
      {2224756800000, "2040-07-01 12:00:00.0", "2040-07-01 14:00:00.0"},
      {4102444799000, "2099-12-31 23:59:59.0", "2100-01-01 00:59:59.0"},
  };
  Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  for (const Case& c : cases) {
    EXPECT_EQ(Text(UtcCalendar(c.ms)), c.utc) << c.ms;
    EXPECT_EQ(Text(LocalCalendar(c.ms)), c.paris) << c.ms;
  }
}

TEST_F(CalendarTest, LocalTimeInUtcIsTheUtcCalendarEveryDayTo2099) {
  Zone("UTC0");
  constexpr std::int64_t kDay = 86'400'000;
  for (std::int64_t ms = 2'100'000'000'000; ms < 4'102'444'800'000; ms += kDay + 3'600'001)
    ASSERT_EQ(Text(LocalCalendar(ms)), Text(UtcCalendar(ms))) << ms;
}

}  // namespace
}  // namespace engine
