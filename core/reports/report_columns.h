#pragma once
// The twenty columns of the report list: their titles, the text of each cell
// and the sort key behind each column.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <span>

#include "link/codec/report_point.h"

namespace orvanta {

inline constexpr int kReportColumnCount = 20;
// Column 19 ("Движение") has no sort key: sorting by it keeps the order.
inline constexpr int kUnsortedColumn = 19;

// Titles in UTF-8 as the list shows them, in the user's language ("Время",
// "Событие", ... in Russian); empty outside 0..19.
std::string_view ReportColumnTitle(int column);
// The same titles always in Russian, as files hold them (the text export).
std::string_view ReportColumnFileTitle(int column);

// The cell text (UTF-8) of a report in a column as the list shows it ("КЗ"
// and "Разрыв" in the user's language); the time column subtracts
// `offsetMinutes` from the stored time.
std::string ReportCellText(const ReportPoint& report, int column, int offsetMinutes);

bool HasSortKey(int column);

// Compares two reports by a column's key: -1, 0 or 1. Column 0 compares the
// stored times (no offset), 2 and 3 the degrees, the number columns their
// values (altitude signed, the IN1 counter unsigned 32-bit), 13, 15 and 17
// their bit, and 1, 7, 12, 14, 16 and 18 their texts as Windows-1251 byte
// strings (so "100%" sorts between "10%" and "40%"). 0 for column 19.
int CompareReports(const ReportPoint& a, const ReportPoint& b, int column);

// The list's order. `operator()` is a strict weak ordering ("a comes before
// b"), usable for binary search and for std::stable_sort.
struct ReportOrder {
  int column = 0;
  bool descending = true;  // the viewer starts with the newest report first
  bool operator()(const ReportPoint& a, const ReportPoint& b) const {
    const int c = CompareReports(a, b, column);
    return descending ? c > 0 : c < 0;
  }
};

// Where a new report goes in a list sorted by `order`: before the first
// report whose key is not before its own (ascending: key >= new, descending:
// key <= new); at the end for column 19. O(log n).
size_t InsertPosition(std::span<const ReportPoint> sorted, const ReportPoint& report, const ReportOrder& order);

// The stable order of `reports` under `order` as a permutation: element i of
// the result is the index of the report that goes to place i (so that data
// kept beside the reports, like the intervals, can move with them).
// O(n log n); column 19 gives the identity.
std::vector<size_t> SortedOrder(std::span<const ReportPoint> reports, const ReportOrder& order);

}  // namespace orvanta
