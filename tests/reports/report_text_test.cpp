/*
 * Checks the texts that report fields are shown as, along with the OLE day numbers and the reading
 * of UTC offsets. The functions are called directly with literal values and status bits, and the
 * tests share no state. Two sign conventions meet here: a UTC offset counts minutes ahead of UTC,
 * while the display offset is subtracted from the stored time, so +03:00 reads as 180 and is
 * applied as -180.
 */
#include "common/case_name.h"
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include "reports/report_calendar.h"
#include "reports/utc_offset.h"
#include "text/cp1251.h"

namespace {
using namespace orvanta;

TEST(EventNames, CoverTheTableAndNothingElse) {
  EXPECT_EQ(EventName(0), "POWER_UP");
  EXPECT_EQ(EventName(26), "CALL_OUT_END");
  EXPECT_EQ(EventName(28), "RES1");
  EXPECT_EQ(EventName(29), "RES2");
  EXPECT_EQ(EventName(31), "REQ");
  // Code 30 is a gap inside the table, the others lie outside it. All of them give an empty name
  // rather than a failure.
  for (int32_t code : {30, 32, -1, 1000}) EXPECT_EQ(EventName(code), "") << code;
}

// The offset is in minutes and is subtracted from the stored time; valid decides between the (+)
// and (-) marks and does not change the time shown.
struct TimeCase {
  ControllerTime stored;
  bool valid;
  int offset;
  const char* text;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.text << ", offset " << c.offset << " min"; }

class ReportTime : public testing::TestWithParam<TimeCase> {};

TEST_P(ReportTime, SubtractsTheOffsetAndRollsTheDate) {
  EXPECT_EQ(FormatReportTime(GetParam().stored, GetParam().valid, GetParam().offset), GetParam().text);
}

// Offset -60 adds an hour, so 23:30 on 31 December becomes 00:30 on 1 January. Taking 180 minutes
// from 01:00 on 1 March lands on 29 February in 2024 but on 28 February in 2023. The offset of
// -1440 * 365 moves the date by 365 whole days.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTime,
    testing::Values(TimeCase{{2025, 12, 31, 23, 30, 0}, true, -60, "(+) 01.01.2026 00:30:00"},
                    TimeCase{{2025, 12, 31, 23, 30, 5}, false, 0, "(-) 31.12.2025 23:30:05"},
                    TimeCase{{2024, 3, 1, 1, 0, 0}, true, 180, "(+) 29.02.2024 22:00:00"},
                    TimeCase{{2023, 3, 1, 1, 0, 0}, true, 180, "(+) 28.02.2023 22:00:00"},
                    TimeCase{{2026, 1, 1, 0, 0, 0}, true, -1440 * 365, "(+) 01.01.2027 00:00:00"},
                    // No calendar date: shown as stored, the offset cannot apply.
                    TimeCase{{2001, 0, 0, 0, 0, 0}, true, -60, "(+) 00.00.2001 00:00:00"}),
    [](const auto& info) { return testutil::NumberedName(info.index, info.param.text); });

TEST(StatusTexts, FollowTheirBits) {
  EXPECT_EQ(FixText(0), "2D (-)");
  EXPECT_EQ(FixText(kStatusFix3d), "3D (-)");
  EXPECT_EQ(FixText(kStatusFixValid), "2D (+)");
  EXPECT_EQ(FixText(kStatusFixValid | kStatusFix3d), "3D (+)");
  EXPECT_EQ(FormatCoordinate(55.75, kStatusFixValid | kStatusFix3d), "3D (+) 55.750000");
  EXPECT_EQ(FormatCoordinate(-0.5, 0), "2D (-) -0.500000");
  EXPECT_EQ(InputsText(kStatusIn1), "10000");
  // The texts put the lowest bit of their group first: bit 7 fills the third of the five output
  // places.
  EXPECT_EQ(OutputsText(1u << 7), "00100");
  // With both antenna bits set the short circuit wins over the open one. Ignition below works
  // alike: the break bit hides the ignition state.
  EXPECT_EQ(AntennaText(kStatusGpsAntShort | kStatusGpsAntOpen), "КЗ");
  EXPECT_EQ(AntennaText(kStatusGpsAntOpen), "0");
  EXPECT_EQ(AntennaText(0), "1");
  EXPECT_EQ(IgnitionText(kStatusIgnitionBreak | kStatusIgnition), "Разрыв");
  EXPECT_EQ(IgnitionText(kStatusIgnition), "1");
  EXPECT_EQ(IgnitionText(0), "0");
  EXPECT_EQ(BatteryText(0), "10%");
  EXPECT_EQ(BatteryText(3u << kStatusBatteryShift), "100%");
}

TEST(StatusTexts, Windows1251FormsMatchTheUtf8Ones) {
  for (uint32_t status : std::initializer_list<uint32_t>{0u, kStatusGpsAntShort, kStatusGpsAntOpen, kStatusIgnition,
                          kStatusIgnitionBreak}) {
    // The UTF-8 text, converted, must equal the text asked for in Windows-1251, so changing one
    // form without the other fails here.
    EXPECT_EQ(Utf8ToCp1251(AntennaText(status)), std::string(AntennaText(status, TextEncoding::kCp1251)));
    EXPECT_EQ(Utf8ToCp1251(IgnitionText(status)), std::string(IgnitionText(status, TextEncoding::kCp1251)));
  }
}

TEST(ReportCalendar, OleDatesCountDaysFrom1899) {
  EXPECT_DOUBLE_EQ(OleDate({1899, 12, 30, 0, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(OleDate({1900, 1, 1, 12, 0, 0}), 2.5);
  // The fraction is the part of the day gone by: 06:00 adds 0.25.
  EXPECT_DOUBLE_EQ(OleDate({2025, 12, 31, 6, 0, 0}), 46022.25);
  // An impossible date gives the same 0.0 as 30 December 1899, so the number alone does not tell
  // them apart.
  EXPECT_DOUBLE_EQ(OleDate({2025, 2, 29, 0, 0, 0}), 0.0) << "no calendar date";
}
}  // namespace

namespace {
TEST(UtcOffset, ReadsPlusMinusHoursAndMinutes) {
  EXPECT_EQ(orvanta::ParseUtcOffset("+03:00"), 180);
  // The sign covers the minutes as well: -(5 * 60 + 30) is -330.
  EXPECT_EQ(orvanta::ParseUtcOffset("-05:30"), -330);
  EXPECT_EQ(orvanta::ParseUtcOffset("00:00"), 0);
  EXPECT_EQ(orvanta::ParseUtcOffset("+23:59"), 23 * 60 + 59);
  for (const char* bad : {"", "+3:00", "+03", "+24:00", "+03:60", "03:00:00", "+03:0x", "++03:00", "180"})
    EXPECT_FALSE(orvanta::ParseUtcOffset(bad)) << bad;
  // Moscow time is three hours ahead of UTC: the viewer subtracts -180.
  EXPECT_EQ(orvanta::DisplayOffsetForUtcOffset(180), -180);
}
}  // namespace
