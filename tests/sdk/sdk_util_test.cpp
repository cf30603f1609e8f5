#include "sdk/device/sdk_util.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using std::chrono::system_clock;
using namespace std::chrono_literals;

TEST(SdkUtilTest, MillisecondsSinceTheUnixEpoch) {
  const system_clock::time_point epoch{};
  struct Case {
    system_clock::duration sinceEpoch;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0ms, 0},
      {1s, 1000},
      {1999us, 1},                               // whole milliseconds only
      {-1500us, -1},                             // before 1970 the division truncates towards zero
      {1'700'000'000'123ms, 1'700'000'000'123},  // 2023-11-14T22:13:20.123Z
  };
  for (const Case& c : cases) EXPECT_EQ(SdkUtil::milisecondsAt(epoch + c.sinceEpoch), c.expected);
}

TEST(SdkUtilTest, TheClockReadsNow) {
  // All three readings drop the fraction alike, so equality within one millisecond passes; a
  // system clock set back between the calls would break the order.
  const std::int64_t before = SdkUtil::milisecondsAt(system_clock::now());
  const std::int64_t now = SdkUtil::systemCurrentMiliseconds();
  EXPECT_LE(before, now);
  EXPECT_LE(now, SdkUtil::milisecondsAt(system_clock::now()));
}

}  // namespace
}  // namespace sdk
