/*
 * Sets up the list's selection, scrolling, row height and header, then sizes its columns. Each
 * width is the largest of a fixed minimum, the measured title and a measured sample cell from a
 * made-up report. The model must be set beforehand, because a header without sections ignores
 * widths.
 */
#include "reports/report_list_shape.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "reports/report_columns.h"
#include "widgets/core_text.h"
#include "widgets/styled_list_delegate.h"

namespace orvanta::gui {

namespace {

// Column widths in pixels, the least each column gets.
constexpr int kColumnWidths[kReportColumnCount] = {125, 70, 105, 105, 40, 50, 65, 65, 35, 35,
                                                   35,  75, 80,  45,  80, 105, 70, 100, 80, 80};

// A report whose cells are as wide as cells get, to size the columns.
ReportPoint WidestReport() {
  ReportPoint r{};
  r.event = 25;  // CALL_OUT_START
  r.status = kStatusTimeValid | kStatusFixValid | kStatusFix3d | kStatusIgnitionBreak |
             (3u << kStatusBatteryShift);
  // Month, day and the clock parts all take two digits, so the sample time has its full length.
  r.time = {2028, 12, 28, 23, 58, 58};
  r.latitude = -88.888888;
  r.longitude = -178.888888;
  r.course = 358;
  r.altitude = -888;
  r.speed = 188;
  r.counter1 = 8888888;
  r.an1 = r.an2 = r.an3 = 188;
  return r;
}

}  // namespace

void ShapeReportList(QTableView* list) {
  list->setItemDelegate(new StyledItemDelegate(list));
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(true);
  list->setWordWrap(false);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows of one height: scrolling through thousands of rows never measures them.
  QHeaderView* rows = list->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(list->fontMetrics().height() + 6);
  QHeaderView* header = list->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Draws the arrow only; ordering the rows is the model's work, and clicks reach it through the
  // window's own handler.
  header->setSortIndicator(0, Qt::DescendingOrder);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  const ReportPoint widest = WidestReport();
  // The header may have another font than the cells, so each text is measured with the metrics of
  // its own widget.
  const QFontMetrics cells = list->fontMetrics(), titles = header->fontMetrics();
  for (int column = 0; column < kReportColumnCount; ++column) {
    const QString title = CoreText(ReportColumnTitle(column));
    const QString sample = QString::fromStdString(ReportCellText(widest, column, 0));
    // Example for the fifth column, minimum 40: a title 30 pixels wide asks for 54 and a sample of
    // 20 for 32, so the column gets 54.
    const int fit = std::max(titles.horizontalAdvance(title) + 24, cells.horizontalAdvance(sample) + 12);
    list->setColumnWidth(column, std::max(kColumnWidths[column], fit));
  }
}

}  // namespace orvanta::gui
