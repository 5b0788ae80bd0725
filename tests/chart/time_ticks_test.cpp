// Time axes of the charts: ticks on whole clock steps of the shown wall
// clock, and labels that tell the ticks apart.
#include "chart/time_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvanta;
using namespace orvanta::chart;

namespace {

// The time of day defaults to midnight, so At(2024, 5, 1) is the first second of that day.
int64_t At(uint16_t year, uint8_t month, uint8_t day, uint8_t hour = 0, uint8_t minute = 0, uint8_t second = 0) {
  return WallClockSeconds(ControllerTime{year, month, day, hour, minute, second});
}

// Formats the ticks with the label form that came back with them, so one list of strings checks
// both where the ticks lie and which form was picked.
std::vector<std::string> Labels(const TimeTicks& ticks) {
  std::vector<std::string> labels;
  for (int64_t t : ticks.seconds) labels.push_back(FormatWallClock(t, ticks.label));
  return labels;
}

TEST(TimeTicks, WallClockSecondsCountFrom1970WithoutAZone) {
  EXPECT_EQ(At(1970, 1, 1), 0);
  // The count is signed: the epoch is 0 and the second before it is -1, so axes that reach back
  // before 1970 need no special case.
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59), -1);
  // 1 May 2024 is 19844 days after the epoch: 19844 * 86400 + 8 * 3600 + 5 = 1714550405.
  EXPECT_EQ(At(2024, 5, 1, 8, 0, 5), 1714550405);
  EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), 2 * 86400);  // a leap year
}

TEST(TimeTicks, StepAndLabelFollowTheSpanAndTheRoom) {
  struct Case {
    const char* what;
    int64_t first, last;
    int maxIntervals;
    std::vector<std::string> labels;
  };
  // The expected step is a clock step no shorter than span / maxIntervals, and the first tick is
  // its first whole multiple inside the span. Seconds: 20 s / 4 gives 5 s, so a start at :03 has
  // its first tick at :05. Hours: 6.5 h / 4 = 1.6 h goes up to 2 h, and the date joins the label
  // because midnight is crossed. Years: 10 / 4 = 2.5 goes up to 5, which leaves 2015 and 2020.
  const Case cases[] = {
      {"seconds",
       At(2024, 5, 1, 8, 0, 3),
       At(2024, 5, 1, 8, 0, 23),
       4,
       {"08:00:05", "08:00:10", "08:00:15", "08:00:20"}},
      {"minutes",
       At(2024, 5, 1, 7, 45, 34),
       At(2024, 5, 1, 7, 50, 34),
       5,
       {"07:46", "07:47", "07:48", "07:49", "07:50"}},
      {"quarter hours", At(2024, 5, 1, 7, 1), At(2024, 5, 1, 8, 10), 5, {"07:15", "07:30", "07:45", "08:00"}},
      {"hours over midnight",
       At(2023, 12, 31, 20, 30),
       At(2024, 1, 1, 3),
       4,
       {"31.12 22:00", "01.01 00:00", "01.01 02:00"}},
      {"half days",
       At(2024, 4, 28, 11, 40),
       At(2024, 5, 1, 7, 59),
       8,
       {"28.04 12:00", "29.04 00:00", "29.04 12:00", "30.04 00:00", "30.04 12:00", "01.05 00:00"}},
      {"days", At(2024, 4, 28, 11, 40), At(2024, 5, 1, 7, 59), 5, {"29.04", "30.04", "01.05"}},
      {"weeks from Monday", At(2024, 5, 1), At(2024, 5, 11), 2, {"06.05"}},
      {"weeks over New Year", At(2023, 12, 20), At(2024, 1, 10), 10, {"25.12.23", "01.01.24", "08.01.24"}},
      {"months", At(2024, 1, 15), At(2024, 6, 5), 5, {"02.2024", "03.2024", "04.2024", "05.2024", "06.2024"}},
      {"two months", At(2024, 1, 15), At(2024, 6, 15), 5, {"03.2024", "05.2024"}},
      {"quarters", At(2023, 11, 1), At(2024, 11, 1), 5, {"01.2024", "04.2024", "07.2024", "10.2024"}},
      {"years", At(2014, 6, 1), At(2024, 6, 1), 4, {"2015", "2020"}},
      {"reversed ends",
       At(2024, 5, 1, 7, 50, 34),
       At(2024, 5, 1, 7, 45, 34),
       5,
       {"07:46", "07:47", "07:48", "07:49", "07:50"}},
      {"one moment", At(2024, 5, 1, 8, 0, 5), At(2024, 5, 1, 8, 0, 5), 5, {"08:00:05"}},
      {"before 1970", At(1969, 12, 31, 23, 59), At(1970, 1, 1, 0, 1), 2, {"31.12 23:59", "01.01 00:00", "01.01 00:01"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Labels(WallClockTicks(c.first, c.last, c.maxIntervals)), c.labels) << c.what;
}

TEST(TimeTicks, NeverMoreIntervalsThanThereIsRoomForAndAlwaysInsideTheSpan) {
  const int64_t start = At(2024, 5, 1, 7, 45, 34);
  // Spans grow by half each round, from one second to about 40 years: 1, 8, 19, 35 and so on. The
  // + 7 is needed because 1 * 3 / 2 is 1 in integers and the loop would stay there.
  for (int64_t span = 1; span < 40LL * 365 * 86400; span = span * 3 / 2 + 7) {
    for (int room : {1, 2, 5, 12}) {
      const TimeTicks ticks = WallClockTicks(start, start + span, room);
      // A number of intervals has one more end than intervals, hence room + 1 ticks. A span
      // without a tick also passes, since short spans may hold no whole step.
      EXPECT_LE(ticks.seconds.size(), size_t(room) + 1) << span << " s, room " << room;
      for (size_t i = 0; i < ticks.seconds.size(); ++i) {
        EXPECT_GE(ticks.seconds[i], start);
        EXPECT_LE(ticks.seconds[i], start + span);
        if (i > 0) {
          // Strictly rising, so a repeated tick fails as well as a wrong order.
          EXPECT_LT(ticks.seconds[i - 1], ticks.seconds[i]);
          // Neighbouring labels differ, or the axis would read the same twice.
          EXPECT_NE(FormatWallClock(ticks.seconds[i - 1], ticks.label), FormatWallClock(ticks.seconds[i], ticks.label))
              << span << " s, room " << room;
        }
      }
    }
  }
}

TEST(TimeTicks, EveryLabelForm) {
  // One moment for all forms, so the cases differ only in which parts of it are shown.
  const int64_t t = At(2024, 5, 1, 8, 0, 5);
  struct Case {
    TimeLabel label;
    const char* text;
  };
  const Case cases[] = {
      {TimeLabel::kSeconds, "08:00:05"},
      {TimeLabel::kMinutes, "08:00"},
      {TimeLabel::kDayMinutes, "01.05 08:00"},
      {TimeLabel::kDays, "01.05"},
      {TimeLabel::kDaysYear, "01.05.24"},
      {TimeLabel::kMonths, "05.2024"},
      {TimeLabel::kYears, "2024"},
      {TimeLabel::kFull, "01.05.2024 08:00:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatWallClock(t, c.label), c.text);
}

}  // namespace
