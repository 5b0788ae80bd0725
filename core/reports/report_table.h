#pragma once
// The report viewer's reports: kept in the order they were received (the
// controller's storage order) and shown in a sort order of the report
// columns. Each report carries the time since the report received just before
// it, which stays with it whatever the order.
//
// Rows are indexes into the received reports, so re-sorting moves 4-byte
// numbers, a new block goes in by one merge (O(n + k log k)) and sorting is
// a stable O(n log n) sort with the column's key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/codec/report_point.h"
#include "reports/report_columns.h"

namespace orvanta {

// Seconds since the report received before; empty when one of the two times
// is no calendar date.
using ReportInterval = std::optional<int64_t>;

// Seconds of a stored time on one continuous scale (days from 1970 * 86400 +
// time of day); empty for a time that is no calendar date.
std::optional<int64_t> ReportSeconds(const ControllerTime& time);

// The order after a click on a column's title: the same column toggles the
// direction, another column sorts ascending.
ReportOrder ClickedOrder(const ReportOrder& current, int column);

class ReportTable {
 public:
  using Id = uint32_t;  // place of a report in the received order

  // Rows shown.
  size_t Size() const { return rows_.size(); }
  const ReportPoint& Row(size_t row) const { return received_[rows_[row]]; }
  ReportInterval RowInterval(size_t row) const { return intervals_[rows_[row]]; }
  Id RowId(size_t row) const { return rows_[row]; }
  // The row that shows a report; empty when it is not shown.
  std::optional<size_t> RowOf(Id id) const;
  const std::vector<Id>& Rows() const { return rows_; }
  // The shown reports in row order (what the exports write).
  std::vector<ReportPoint> RowsInOrder() const;

  // Every report received since the last Clear, in received order.
  std::span<const ReportPoint> Received() const { return received_; }
  const ReportPoint& Record(Id id) const { return received_[id]; }
  ReportInterval Interval(Id id) const { return intervals_[id]; }

  const ReportOrder& Order() const { return order_; }

  void Clear();

  // Keeps the reports of a block (reports of event 30 are dropped) and
  // returns the row order with them at their sorted places: each new report
  // goes before the first row whose key is not before its own (ascending:
  // key >= new; descending: key <= new), so among equal keys the later
  // report comes first; with column 19 (no key) at the end. The rows shown
  // stay as they were until the order is shown with ShowRows.
  std::vector<Id> Receive(std::span<const ReportPoint> block);
  // Shows rows in this order (the rows shown, plus any received since).
  void ShowRows(std::vector<Id> rows) { rows_ = std::move(rows); }
  // Receive and show at once.
  void Insert(std::span<const ReportPoint> block) { ShowRows(Receive(block)); }

  // Sorts the rows by `order`, stably (equal keys keep their order); column
  // 19 keeps the order as it is. Later blocks go in by this order.
  void Sort(const ReportOrder& order);
  // The rows sorted by `order` without changing the table.
  std::vector<Id> SortedRows(const ReportOrder& order) const;
  void SetOrder(const ReportOrder& order) { order_ = order; }

 private:
  std::vector<ReportPoint> received_;
  std::vector<ReportInterval> intervals_;
  std::vector<Id> rows_;
  ReportOrder order_;
};

// Where the reports from `firstNew` on stand in `rows`: the first row and the
// number of rows of each run of consecutive new rows, in row order.
struct RowRun {
  size_t first;
  size_t count;
  friend bool operator==(const RowRun&, const RowRun&) = default;
};
std::vector<RowRun> NewRowRuns(std::span<const ReportTable::Id> rows, ReportTable::Id firstNew);

}  // namespace orvanta
