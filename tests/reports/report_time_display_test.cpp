// The viewer's time display modes and the offset each report is shown with.
#include "reports/report_time_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "reports/report_table.h"

namespace {
using namespace orvanta;

constexpr ControllerTime kWinter{2025, 1, 15, 12, 0, 0};
constexpr ControllerTime kSummer{2025, 7, 15, 12, 0, 0};

TEST(TimeDisplay, ModesAndTheirOffsets) {
  struct Case {
    int timeMode;
    TimeOfDay manual;
    int comboIndex;
    int offset;
  };
  const ZoneBias moscow = [](int64_t) { return -180; };
  const Case cases[] = {
      {3, {}, 0, 0},           {-3, {5, 0, 0}, 0, 0},  // UTC: no offset whatever the picker says
      {2, {}, 1, -180},        {1, {3, 30, 0}, 2, 210},  // "+" subtracts the picked amount
      {-1, {3, 0, 0}, 2, -180},                          // "-" adds it: UTC plus three hours
      {0, {3, 0, 0}, -1, 0},   {7, {}, -1, 0},           // no mode: no item, offset 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeMode);
    const ReportTimeDisplay display(c.timeMode, c.manual, moscow);
    EXPECT_EQ(display.ComboIndex(), c.comboIndex);
    EXPECT_EQ(display.OffsetMinutes(kWinter), c.offset);
  }
}

TEST(TimeDisplay, ComboChoiceKeepsTheSignAndTheSignButtonTogglesIt) {
  ReportTimeDisplay display(-2, {2, 0, 0}, [](int64_t) { return 0; });
  display.ChooseComboIndex(2);
  EXPECT_EQ(display.TimeMode(), -1) << "a negative TimeParam survives the opening";
  EXPECT_EQ(display.OffsetMinutes(kWinter), -120);
  display.ToggleSign();
  EXPECT_EQ(display.TimeMode(), 1);
  EXPECT_EQ(display.OffsetMinutes(kWinter), 120);
  display.ChooseComboIndex(0);
  EXPECT_EQ(display.TimeMode(), 3);
  display.ChooseComboIndex(5);
  EXPECT_EQ(display.TimeMode(), 3) << "no such item";
}

TEST(TimeDisplay, SystemZoneTakesTheBiasAtEachReportsOwnTime) {
  std::vector<int64_t> asked;
  ReportTimeDisplay display(2, {}, [&](int64_t seconds) {
    asked.push_back(seconds);
    return seconds < *ReportSeconds({2025, 3, 30, 1, 0, 0}) ? -60 : -120;
  });
  EXPECT_EQ(display.OffsetMinutes(kWinter), -60);
  EXPECT_EQ(display.OffsetMinutes(kSummer), -120);
  EXPECT_EQ(asked.front(), *ReportSeconds(kWinter));
  EXPECT_EQ(display.OffsetMinutes({2025, 2, 30, 0, 0, 0}), 0) << "no date: no offset";
  EXPECT_EQ(display.FixedOffsetMinutes(), std::nullopt);
}

// The system's own zone, with daylight saving: Berlin is an hour ahead of UTC
// in winter and two in summer.
TEST(TimeDisplay, SystemZoneBiasFollowsDaylightSaving) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // Berlin, without the zone files
  tzset();
  const int winter = SystemZoneBias(*ReportSeconds(kWinter));
  const int summer = SystemZoneBias(*ReportSeconds(kSummer));
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_EQ(winter, -60);
  EXPECT_EQ(summer, -120);
}

}  // namespace
