#include "reports/report_table.h"

#include <algorithm>
#include <iterator>

#include "reports/report_calendar.h"
#include "reports/report_text.h"

namespace orvanta {

std::optional<int64_t> ReportSeconds(const ControllerTime& time) {
  if (!IsCalendarTime(time)) return std::nullopt;
  return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 + time.minute * 60 +
         time.second;
}

ReportOrder ClickedOrder(const ReportOrder& current, int column) {
  if (column == current.column) return ReportOrder{column, !current.descending};
  return ReportOrder{column, false};
}

std::optional<size_t> ReportTable::RowOf(Id id) const {
  const auto it = std::find(rows_.begin(), rows_.end(), id);
  if (it == rows_.end()) return std::nullopt;
  return size_t(it - rows_.begin());
}

std::vector<ReportPoint> ReportTable::RowsInOrder() const {
  std::vector<ReportPoint> reports;
  reports.reserve(rows_.size());
  for (Id id : rows_) reports.push_back(received_[id]);
  return reports;
}

void ReportTable::Clear() {
  received_.clear();
  intervals_.clear();
  rows_.clear();
}

std::vector<ReportTable::Id> ReportTable::Receive(std::span<const ReportPoint> block) {
  const Id firstNew = Id(received_.size());
  for (const ReportPoint& report : block) {
    if (report.event == kDroppedEvent) continue;
    // The time since the report received before; the first report of an
    // empty list has none, so 0.
    ReportInterval interval = 0;
    if (!received_.empty()) {
      const auto now = ReportSeconds(report.time), before = ReportSeconds(received_.back().time);
      interval = now && before ? ReportInterval(*now - *before) : std::nullopt;
    }
    received_.push_back(report);
    intervals_.push_back(interval);
  }

  std::vector<Id> added(received_.size() - firstNew);
  for (size_t i = 0; i < added.size(); ++i) added[i] = Id(firstNew + i);
  std::vector<Id> rows;
  rows.reserve(rows_.size() + added.size());
  if (!HasSortKey(order_.column)) {
    rows = rows_;
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
  }
  // Inserting one report after the other before the first row that is not
  // before it puts, among equal keys, the later report first and every new
  // report before the rows already there: sort the block newest first
  // (stably), then merge it in front of equal rows.
  const auto before = [&](Id a, Id b) { return order_(received_[a], received_[b]); };
  std::reverse(added.begin(), added.end());
  std::stable_sort(added.begin(), added.end(), before);
  std::merge(added.begin(), added.end(), rows_.begin(), rows_.end(), std::back_inserter(rows), before);
  return rows;
}

std::vector<ReportTable::Id> ReportTable::SortedRows(const ReportOrder& order) const {
  std::vector<Id> rows = rows_;
  if (HasSortKey(order.column))
    std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) { return order(received_[a], received_[b]); });
  return rows;
}

void ReportTable::Sort(const ReportOrder& order) {
  rows_ = SortedRows(order);
  order_ = order;
}

std::vector<RowRun> NewRowRuns(std::span<const ReportTable::Id> rows, ReportTable::Id firstNew) {
  std::vector<RowRun> runs;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row] < firstNew) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == row)
      ++runs.back().count;
    else
      runs.push_back({row, 1});
  }
  return runs;
}

}  // namespace orvanta
