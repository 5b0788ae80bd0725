#pragma once
// The report viewer's table as a technician reads it: rows of one height
// selected whole, no editing, a clickable header showing the sort, and
// every column wide enough for its title and its widest cell.
class QTableView;

namespace orvanta::gui {

// Shapes `list`, whose model is set already.
void ShapeReportList(QTableView* list);

}  // namespace orvanta::gui
