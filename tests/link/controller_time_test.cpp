/*
 * Checks the conversion between a 32-bit count of seconds and a calendar time in both directions.
 * The count starts at 2001-07-28 00:00:00, and a time outside its range, or no real date, must
 * give no value.
 */
#include "link/controller_time.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
struct TimeCase {
  uint32_t seconds;
  ControllerTime time;
};

class ControllerTimeConversion : public testing::TestWithParam<TimeCase> {};

TEST_P(ControllerTimeConversion, ConvertsBothWays) {
  ControllerTime t{};
  SecondsToTime(GetParam().seconds, &t);
  EXPECT_EQ(t, GetParam().time);
  EXPECT_EQ(TimeToSeconds(t), GetParam().seconds);
}

// The leap-day case is 946 days of 86400 s, or 81734400, plus 3661 s for 01:01:01.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, ControllerTimeConversion,
    testing::Values(TimeCase{0, {2001, 7, 28, 0, 0, 0}}, TimeCase{86400, {2001, 7, 29, 0, 0, 0}},
                    TimeCase{31536000, {2002, 7, 28, 0, 0, 0}},
                    // 2004-02-29 exists; 2100 is not a leap year.
                    TimeCase{81734400 + 3661, {2004, 2, 29, 1, 1, 1}},
                    TimeCase{3111264000u, {2100, 3, 1, 0, 0, 0}},
                    TimeCase{UINT32_MAX, {2137, 9, 3, 6, 28, 15}}));

TEST(ControllerTimeLimits, OutOfRangeTimesHaveNoSeconds) {
  EXPECT_FALSE(TimeToSeconds({2001, 7, 27, 23, 59, 59}));
  // One second past the UINT32_MAX case; the line above is one second before zero.
  EXPECT_FALSE(TimeToSeconds({2137, 9, 3, 6, 28, 16}));
  EXPECT_FALSE(TimeToSeconds({2010, 13, 1, 0, 0, 0}));
}
}  // namespace
