// The viewer's report table: sorted insertion of received blocks, re-sorting,
// and the interval each report keeps from the report received before it.
#include "reports/report_table.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "reports/report_fixtures.h"
#include "reports/report_interval.h"
#include "reports/report_text.h"

namespace {
using namespace orvanta;
using testutil::Report;

// Reports with few distinct values per column, so that equal keys abound.
std::vector<ReportPoint> RandomReports(size_t count, uint32_t seed) {
  // An equal seed gives equal reports on any platform, since the standard fixes the output of
  // mt19937 and plain remainders keep it so.
  std::mt19937 rng(seed);
  std::vector<ReportPoint> reports(count);
  for (ReportPoint& r : reports) {
    // Codes run from 0 to 31, so the dropped event can turn up among the others.
    r.event = int32_t(rng() % 32);
    r.status = rng() & 0x7FFFFF;
    // Days stop at 28, so the date exists in whatever month is drawn. Braces evaluate left to
    // right, which keeps the order of the draws fixed.
    r.time = {uint16_t(2024 + rng() % 2), uint8_t(1 + rng() % 12), uint8_t(1 + rng() % 28), uint8_t(rng() % 3), 0,
              uint8_t(rng() % 2)};
    r.latitude = double(rng() % 5);
    r.longitude = -double(rng() % 5);
    r.course = uint16_t(rng() % 4 * 2);
    r.altitude = int16_t(int(rng() % 5) - 2);
    r.speed = uint8_t(rng() % 4);
    r.counter1 = int32_t(rng() % 3) - 1;
    r.an1 = uint8_t(rng() % 3);
    r.an2 = uint8_t(rng() % 3);
    r.an3 = uint8_t(rng() % 3);
  }
  return reports;
}

// The list the viewer builds by inserting reports one at a time: each goes
// before the first row whose key is not before its own; column 19 appends.
std::vector<ReportPoint> OneByOne(const std::vector<ReportPoint>& arrivals, const ReportOrder& order) {
  std::vector<ReportPoint> list;
  for (const ReportPoint& r : arrivals) {
    if (r.event == kDroppedEvent) continue;
    // The scan stops at the first row that does not sort before the new report, so among equal
    // keys the latest arrival stands first. With ascending speeds 1, 2, 2, a new 2 goes to index
    // 1.
    size_t at = 0;
    if (!HasSortKey(order.column)) at = list.size();
    else
      while (at < list.size() && order(list[at], r)) ++at;
    list.insert(list.begin() + ptrdiff_t(at), r);
  }
  return list;
}

class SortedInsertion : public testing::TestWithParam<ReportOrder> {};

TEST_P(SortedInsertion, BlocksLandWhereOneByOneInsertionPutsThem) {
  const ReportOrder order = GetParam();
  // Each order gets its own seed: column 6 descending draws with 13, ascending with 12.
  const std::vector<ReportPoint> arrivals = RandomReports(700, uint32_t(order.column * 2 + order.descending));
  ReportTable table;
  table.SetOrder(order);
  // Blocks of uneven sizes, as the controller sends them.
  for (size_t at = 0, size = 1; at < arrivals.size(); at += size, size = size * 3 % 401 + 1)
    table.Insert(std::span(arrivals).subspan(at, std::min(size, arrivals.size() - at)));
  // The blocks hold 1, 4, 13, 40, 121 and 364 reports, 543 together; the next would be 291 and is
  // cut to the 157 left. Comparing whole lists checks the place of equal keys too.
  EXPECT_EQ(table.RowsInOrder(), OneByOne(arrivals, order));
}

// Letters and digits alone, as GoogleTest requires of a parameterised test's name: column 6
// descending gives "Column6Descending".
std::string OrderName(const ReportOrder& order) {
  return "Column" + std::to_string(order.column) + (order.descending ? "Descending" : "Ascending");
}

}  // namespace

// The order's name in a test's output (beside the type, for the printer to find).
namespace orvanta {
// OrderName lies in the file's unnamed namespace, which lookup from inside orvanta still reaches;
// hence that namespace closes before this one and reopens after it.
void PrintTo(const ReportOrder& order, std::ostream* os) { *os << OrderName(order); }
}  // namespace orvanta

namespace {

std::vector<ReportOrder> EveryOrder() {
  std::vector<ReportOrder> orders;
  for (int column = 0; column < kReportColumnCount; ++column)
    for (bool descending : {false, true}) orders.push_back({column, descending});
  return orders;
}
INSTANTIATE_TEST_SUITE_P(Columns, SortedInsertion, testing::ValuesIn(EveryOrder()),
                         [](const auto& param) { return OrderName(param.param); });

TEST(ReportTable, DefaultOrderListsTheNewestFirstAndDropsEvent30) {
  std::vector<ReportPoint> block;  // the controller sends the oldest first
  for (uint8_t minute = 0; minute < 5; ++minute) block.push_back(Report(19, {2025, 3, 1, 10, minute, 0}));
  // Minute 2 is dropped, which leaves minutes 4, 3, 1, 0 in rows 0 to 3.
  block[2].event = kDroppedEvent;
  ReportTable table;
  table.Insert(block);
  ASSERT_EQ(table.Size(), 4u);
  EXPECT_EQ(table.Row(0).time.minute, 4);
  EXPECT_EQ(table.Row(3).time.minute, 0);
  // The dropped report is missing from the received list as well, not just hidden from the rows.
  EXPECT_EQ(table.Received().size(), 4u);
}

TEST(ReportTable, ResortIsStableAndColumn19KeepsTheOrder) {
  const std::vector<ReportPoint> arrivals = RandomReports(300, 7);
  ReportTable table;
  table.Insert(arrivals);
  // Kept as the starting order for both sorts below: column 19 must leave it alone, and the sort
  // by speed must keep it within equal speeds.
  const std::vector<ReportPoint> byTime = table.RowsInOrder();
  table.Sort({19, false});
  EXPECT_EQ(table.RowsInOrder(), byTime) << "no key: the order stays";
  table.Sort({6, false});
  // Equal speeds keep the time order they had.
  std::vector<ReportPoint> expected = byTime;
  std::stable_sort(expected.begin(), expected.end(), ReportOrder{6, false});
  EXPECT_EQ(table.RowsInOrder(), expected);
  // Later blocks go in by the new order.
  table.Insert(RandomReports(50, 8));
  // Just the order by speed is checked here; where equal speeds land after an insertion is the
  // matter of SortedInsertion.
  const auto rows = table.RowsInOrder();
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), ReportOrder{6, false}));
}

TEST(ReportTable, ClickOnAColumnTogglesItOrStartsAscending) {
  ReportOrder order;  // time, descending
  order = ClickedOrder(order, 0);
  EXPECT_EQ(order.column, 0);
  EXPECT_FALSE(order.descending);
  order = ClickedOrder(order, 0);
  EXPECT_TRUE(order.descending);
  order = ClickedOrder(order, 6);
  EXPECT_EQ(order.column, 6);
  EXPECT_FALSE(order.descending);
  // The inner click moves to column 19 and starts ascending; the outer one hits the same column
  // and turns it to descending.
  order = ClickedOrder(ClickedOrder(order, 19), 19);
  EXPECT_EQ(order.column, 19);
  EXPECT_TRUE(order.descending) << "the direction is remembered for a column without a key too";
}

TEST(ReportTable, IntervalsFollowTheReceivedOrderAndStayWithTheirReports) {
  ReportTable table;
  table.Insert(std::vector{Report(19, {2025, 3, 1, 10, 0, 0}), Report(19, {2025, 3, 2, 12, 0, 0})});
  // The first report of a block is measured from the last of the block before: 11:00 after 12:00
  // gives -3600 seconds.
  table.Insert(std::vector{Report(19, {2025, 3, 2, 11, 0, 0}), Report(19, {2025, 13, 1, 0, 0, 0}),
                           Report(19, {2025, 3, 2, 11, 0, 5})});
  ASSERT_EQ(table.Received().size(), 5u);
  EXPECT_EQ(table.Interval(0), 0) << "the first report of an empty list";
  EXPECT_EQ(table.Interval(1), 26 * 3600);
  EXPECT_EQ(table.Interval(2), -3600) << "the controller's clock went back";
  EXPECT_EQ(table.Interval(3), std::nullopt) << "month 13 is no date";
  // This report has a valid time, but the one received before it has none, so there is nothing to
  // measure from.
  EXPECT_EQ(table.Interval(4), std::nullopt);
  table.Sort({0, false});
  // Sorting moves rows, not intervals: a row finds its interval through its id, the report's index
  // in the order of receipt.
  for (size_t row = 0; row < table.Size(); ++row) EXPECT_EQ(table.RowInterval(row), table.Interval(table.RowId(row)));
  table.Clear();
  table.Insert(std::vector{Report(19, {2025, 3, 3, 0, 0, 0})});
  EXPECT_EQ(table.Interval(0), 0) << "a new download starts again at 0";
}

TEST(ReportTable, IntervalTips) {
  struct Case {
    ReportInterval interval;
    const char* tip;
  };
  // Below 86400 seconds the tip shows the time itself; from there on it shows whole hours, so 26
  // hours and 59 seconds read as >26. A negative or absent interval has no tip.
  const Case cases[] = {
      {0, "Время от предыдущего отчета: 00:00:00"},
      {86399, "Время от предыдущего отчета: 23:59:59"},
      {86400, "Время от предыдущего отчета: >24 час."},
      {26 * 3600 + 59, "Время от предыдущего отчета: >26 час."},
      {-1, ""},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(IntervalTipText(c.interval), c.tip);
}

TEST(ReportTable, RunsOfNewRows) {
  const std::vector<ReportTable::Id> rows = {5, 0, 6, 7, 1, 2, 8};
  // Ids from 5 up count as new. They stand in rows 0, 2, 3 and 6, which makes three runs, each
  // given as first row and length.
  EXPECT_EQ(NewRowRuns(rows, 5), (std::vector<RowRun>{{0, 1}, {2, 2}, {6, 1}}));
  EXPECT_TRUE(NewRowRuns(rows, 9).empty());
  ReportTable table;
  table.Insert(RandomReports(10, 1));
  // RowOf reverses RowId, and an id the table does not hold gives no row.
  EXPECT_EQ(table.RowOf(table.RowId(4)), 4u);
  EXPECT_EQ(table.RowOf(99), std::nullopt);
}

}  // namespace
