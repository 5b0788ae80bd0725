/*
 * Checks the conversion between a 32-bit count of seconds and calendar time in both directions.
 * The count starts at 2001-07-28 00:00:00, and the known dates run from that zero to the largest
 * uint32_t.
 */
#include "link/controller_time.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace orvanta;

namespace {
struct TimeCase {
  uint32_t seconds;
  ControllerTime time;
};
// "2004_02_29_010101": the date and time the seconds stand for.
std::string TimeCaseName(const TimeCase& c) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d_%02d_%02d_%02d%02d%02d", int(c.time.year), int(c.time.month),
                int(c.time.day), int(c.time.hour), int(c.time.minute), int(c.time.second));
  return name;
}
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s: " << TimeCaseName(c); }

class ControllerTimeConversion : public testing::TestWithParam<TimeCase> {};

TEST_P(ControllerTimeConversion, ConvertsBothWays) {
  ControllerTime t{};
  SecondsToTime(GetParam().seconds, &t);
  EXPECT_EQ(t, GetParam().time);
  EXPECT_EQ(TimeToSeconds(t), GetParam().seconds);
}

// 81734400 is 946 days of 86400 seconds, which lead from 2001-07-28 to 2004-02-29; the added 3661
// seconds make it 01:01:01.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, ControllerTimeConversion,
    testing::Values(TimeCase{0, {2001, 7, 28, 0, 0, 0}}, TimeCase{86400, {2001, 7, 29, 0, 0, 0}},
                    TimeCase{31536000, {2002, 7, 28, 0, 0, 0}},
                    // 2004-02-29 exists; 2100 is not a leap year.
                    TimeCase{81734400 + 3661, {2004, 2, 29, 1, 1, 1}},
                    TimeCase{3111264000u, {2100, 3, 1, 0, 0, 0}},
                    TimeCase{UINT32_MAX, {2137, 9, 3, 6, 28, 15}}),
    [](const auto& info) { return TimeCaseName(info.param); });

// The first time lies one second before the zero date, the second one second past the largest
// count, and the third has a month 13.
TEST(ControllerTimeLimits, OutOfRangeTimesHaveNoSeconds) {
  EXPECT_FALSE(TimeToSeconds({2001, 7, 27, 23, 59, 59}));
  EXPECT_FALSE(TimeToSeconds({2137, 9, 3, 6, 28, 16}));
  EXPECT_FALSE(TimeToSeconds({2010, 13, 1, 0, 0, 0}));
}
}  // namespace
