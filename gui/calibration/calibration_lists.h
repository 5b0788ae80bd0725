#pragma once
// The calibration window's lists and buttons: report-style tables with one
// selected row, and buttons that never take Enter from the lists.
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace orvanta::gui::calibration_lists {

// Full-row selection, grid lines, no editing; the last column stretches.
QTableWidget* ReportList(QWidget* parent, const char* objectName, const QStringList& columns);
// The selected row, or -1.
int SelectedRow(const QTableWidget* list);
// Selects and shows `row`; a row outside the list clears the selection.
void SelectRow(QTableWidget* list, int row);
// A push button that is no default button.
QPushButton* Button(const QString& text, const char* objectName, QWidget* parent);

}  // namespace orvanta::gui::calibration_lists
