#include "reports/report_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reports/report_fixtures.h"
#include "reports/report_text.h"
#include "text/cp1251.h"

namespace {
using namespace orvanta;
using testutil::MovingReport;
using testutil::Report;

TEST(ReportColumns, TitlesAndCellsOfAReport) {
  EXPECT_EQ(ReportColumnTitle(0), "Время");
  EXPECT_EQ(ReportColumnTitle(11), "Счетчик IN1");
  EXPECT_EQ(ReportColumnTitle(19), "Движение");
  // One past the last column gives an empty title instead of failing.
  EXPECT_EQ(ReportColumnTitle(20), "");
  ReportPoint r = MovingReport({2025, 12, 31, 23, 30, 0});
  r.altitude = -12;
  // The cell shows the counter as signed, although its sort key is unsigned.
  r.counter1 = -1;
  r.status |= kStatusIn1 | kStatusGpsAntShort;
  const std::vector<std::string> expected = {"(+) 01.01.2026 00:30:00", "TIME", "3D (+) 55.750000", "3D (+) 37.610000",
                                             "270", "-12", "54", "10000", "10", "20", "30", "-1", "00000", "0", "КЗ",
                                             "1", "1", "1", "100%", "1"};
  // A new column needs its own entry in the expected list, because the index into it is not
  // checked.
  for (int column = 0; column < kReportColumnCount; ++column)
    EXPECT_EQ(ReportCellText(r, column, -60), expected[size_t(column)]) << column;
}

// For one column: reports in the order their keys must sort (ascending).
struct KeyCase {
  int column;
  // Must be strictly ascending: neighbours with equal keys would compare as 0 and fail the test.
  std::vector<ReportPoint> ascending;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "column " << c.column; }

// Time and event are the same for each report built here, so a difference in the comparison can
// come from the status alone.
ReportPoint WithStatus(uint32_t status) { return Report(0, {2025, 1, 1, 0, 0, 0}, status); }
ReportPoint WithCounter(int32_t counter) {
  ReportPoint r{};
  r.counter1 = counter;
  return r;
}
ReportPoint WithAltitude(int16_t altitude) {
  ReportPoint r{};
  r.altitude = altitude;
  return r;
}
ReportPoint WithEvent(int32_t event) { return Report(event, {2025, 1, 1, 0, 0, 0}); }
ReportPoint At(ControllerTime time, bool valid) { return Report(0, time, valid ? uint32_t(kStatusTimeValid) : 0u); }

class SortKeys : public testing::TestWithParam<KeyCase> {};

// Compares each neighbouring pair in both directions and each left one with itself. Writing the
// bound as i + 1 keeps an empty list from wrapping around.
TEST_P(SortKeys, OrderAsTheListDoes) {
  const auto& v = GetParam().ascending;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    EXPECT_EQ(CompareReports(v[i], v[i + 1], GetParam().column), -1) << "column " << GetParam().column << " at " << i;
    EXPECT_EQ(CompareReports(v[i + 1], v[i], GetParam().column), 1);
    EXPECT_EQ(CompareReports(v[i], v[i], GetParam().column), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortKeys,
    testing::Values(
        // Stored times field by field; the validity bit plays no part.
        KeyCase{0, {At({2024, 12, 31, 23, 59, 59}, true), At({2025, 1, 1, 0, 0, 0}, false), At({2025, 1, 1, 0, 0, 1}, true)}},
        // Texts: the empty name of unknown codes first, then byte order.
        KeyCase{1, {WithEvent(30), WithEvent(9), WithEvent(23), WithEvent(19)}},
        KeyCase{5, {WithAltitude(-12), WithAltitude(0), WithAltitude(8191)}},
        KeyCase{7, {WithStatus(0), WithStatus(kStatusIn1 << 4), WithStatus(kStatusIn1)}},
        // The counter compares as an unsigned number: -1 is the largest.
        KeyCase{11, {WithCounter(0), WithCounter(5), WithCounter(-1)}},
        KeyCase{14, {WithStatus(kStatusGpsAntOpen), WithStatus(0), WithStatus(kStatusGpsAntShort)}},
        KeyCase{16, {WithStatus(0), WithStatus(kStatusIgnition), WithStatus(kStatusIgnitionBreak)}},
        // "100%" between "10%" and "40%".
        KeyCase{18, {WithStatus(0), WithStatus(3u << 21), WithStatus(1u << 21), WithStatus(2u << 21)}},
        KeyCase{13, {WithStatus(0), WithStatus(kStatusSimFault)}}),
    [](const auto& info) { return "Column" + std::to_string(info.param.column); });

TEST(SortKeys, TextColumnsCompareLikeTheirWindows1251Texts) {
  // Every status pattern the text columns read, compared both ways.
  std::vector<ReportPoint> reports;
  // The low four bits of the pattern choose the antenna and ignition bits, and the top two choose
  // the battery level, so 64 patterns cover all their combinations.
  for (uint32_t pattern = 0; pattern < 64; ++pattern) {
    ReportPoint r{};
    // Codes run from 0 to 32, which takes in 30 and 32, the ones without a name.
    r.event = int32_t(pattern % 33);
    r.status = (pattern & 1 ? uint32_t(kStatusGpsAntShort) : 0u) | (pattern & 2 ? uint32_t(kStatusGpsAntOpen) : 0u) |
               (pattern & 4 ? uint32_t(kStatusIgnition) : 0u) | (pattern & 8 ? uint32_t(kStatusIgnitionBreak) : 0u) |
               ((pattern >> 4) << kStatusBatteryShift) | (pattern * 0x1F3u & 0x3FF);
    reports.push_back(r);
  }
  for (int column : {1, 7, 12, 14, 16, 18})
    for (const auto& a : reports)
      for (const auto& b : reports) {
        // std::string compares bytes as unsigned values, so Cyrillic letters, which lie above 0x7F
        // in Windows-1251, come after digits and Latin letters.
        const std::string ta = *Utf8ToCp1251(ReportCellText(a, column, 0));
        const std::string tb = *Utf8ToCp1251(ReportCellText(b, column, 0));
        const int expected = ta < tb ? -1 : (tb < ta ? 1 : 0);
        // Stops at the first mismatch, as a broken key could otherwise report thousands of the 64
        // by 64 pairs per column.
        ASSERT_EQ(CompareReports(a, b, column), expected) << column << " " << ta << " " << tb;
      }
}

TEST(SortedInsertion, DefaultOrderListsTheNewestFirst) {
  std::vector<ReportPoint> list;
  const ReportOrder order;  // time, descending
  for (int minute = 0; minute < 5; ++minute) {
    const ReportPoint r = MovingReport({2025, 6, 1, 12, uint8_t(minute), 0});
    // Reports arrive oldest first, so in descending time order each one lands at the front and
    // minute 4 ends on top.
    list.insert(list.begin() + std::ptrdiff_t(InsertPosition(list, r, order)), r);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[size_t(i)].time.minute, 4 - i);
}

TEST(SortedInsertion, NewReportGoesBeforeEqualKeysAndToTheEndWithoutAKey) {
  std::vector<ReportPoint> list = {WithCounter(1), WithCounter(2), WithCounter(2), WithCounter(3)};
  // The keys are 1, 2, 2, 3 and the new 2 goes to index 1, ahead of both equal ones. Reversed to
  // 3, 2, 2, 1 the answer is again 1.
  EXPECT_EQ(InsertPosition(list, WithCounter(2), ReportOrder{11, false}), 1u);
  std::reverse(list.begin(), list.end());
  EXPECT_EQ(InsertPosition(list, WithCounter(2), ReportOrder{11, true}), 1u);
  EXPECT_EQ(InsertPosition(list, WithCounter(0), ReportOrder{19, false}), 4u);
}

// Per-column keys in random order: the permutation sorts, is stable, and the
// insertion point agrees with a linear scan of the rule.
TEST(SortedOrder, SortsStablyAndAgreesWithInsertion) {
  // The fixed seed gives the same reports on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<ReportPoint> reports(300);
  for (auto& r : reports) {
    // Days stop at 28 so that the date exists in any month.
    r = MovingReport({uint16_t(2024 + random() % 2), uint8_t(1 + random() % 12), uint8_t(1 + random() % 28),
                      uint8_t(random() % 24), uint8_t(random() % 60), uint8_t(random() % 60)});
    r.event = int32_t(random() % 32);
    r.status = uint32_t(random()) & 0x7FFFFF;
    // Four speeds over 300 reports guarantee many equal keys, without which the stability check
    // would have little to test.
    r.speed = uint8_t(random() % 4);
    r.counter1 = int32_t(random());
    r.latitude = double(random() % 100) / 7;
  }
  for (int column = 0; column < kReportColumnCount; ++column)
    for (bool descending : {false, true}) {
      const ReportOrder order{column, descending};
      // Entry i is the index in the unsorted list of the report shown in row i.
      const std::vector<size_t> permutation = SortedOrder(reports, order);
      std::vector<ReportPoint> sorted;
      for (size_t i : permutation) sorted.push_back(reports[i]);
      for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        // The order is true when its first argument goes strictly before the second, so no row may
        // go before the one above it.
        ASSERT_FALSE(order(sorted[i + 1], sorted[i])) << "column " << column;
        // Neither row goes before the other, so their keys are equal and their original indices
        // must rise. This holds for descending order too, which must not reverse equal rows.
        if (!order(sorted[i], sorted[i + 1])) {
          ASSERT_LT(permutation[i], permutation[i + 1]) << "stable";
        }
      }
      // Taken from the list itself, so at least one row has an equal key and the rule for ties is
      // exercised.
      const ReportPoint probe = reports[17];
      size_t linear = sorted.size();
      if (HasSortKey(column))
        for (size_t i = 0; i < sorted.size(); ++i) {
          const int c = CompareReports(sorted[i], probe, column);
          // Finds the first row that does not go strictly before the probe. With descending keys
          // 3, 2, 2, 1 and probe 2, the 3 compares as 1 and is passed, and the first 2 compares as
          // 0, giving index 1.
          if (descending ? c <= 0 : c >= 0) {
            linear = i;
            break;
          }
        }
      EXPECT_EQ(InsertPosition(sorted, probe, order), linear) << "column " << column;
    }
}

TEST(SortedOrder, ColumnWithoutKeyKeepsTheOrder) {
  std::vector<ReportPoint> reports = {WithCounter(3), WithCounter(1), WithCounter(2)};
  // Descending does not reverse the list when the column has no key.
  EXPECT_EQ(SortedOrder(reports, ReportOrder{19, true}), (std::vector<size_t>{0, 1, 2}));
}
}  // namespace
