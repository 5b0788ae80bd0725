/*
 * Builds the calibration window's tables and buttons with common settings, and translates between
 * a list's selection and a row number, where -1 stands for no selection.
 */
#include "calibration/calibration_lists.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "widgets/table_keys.h"

namespace orvanta::gui::calibration_lists {

QTableWidget* ReportList(QWidget* parent, const char* objectName, const QStringList& columns) {
  auto* list = new QTableWidget(0, int(columns.size()), parent);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setHorizontalHeaderLabels(columns);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(true);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
  list->horizontalHeader()->setStretchLastSection(true);
  // Skips the last column, which stretches: of two columns only column 0 gets a width, that of its
  // title plus 24 pixels.
  for (int column = 0; column + 1 < list->columnCount(); ++column)
    list->setColumnWidth(column, list->fontMetrics().horizontalAdvance(columns[column]) + 24);
  TableKeys::Install(list);
  return list;
}

int SelectedRow(const QTableWidget* list) {
  const QList<QTableWidgetSelectionRange> ranges = list->selectedRanges();
  return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void SelectRow(QTableWidget* list, int row) {
  if (row < 0 || row >= list->rowCount()) {
    list->clearSelection();
    // Clearing the selection leaves the current item in place, so it is reset separately.
    list->setCurrentItem(nullptr);
    return;
  }
  list->selectRow(row);
  list->scrollToItem(list->item(row, 0));
}

QPushButton* Button(const QString& text, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a list
  // could then click one.
  button->setAutoDefault(false);
  return button;
}

}  // namespace orvanta::gui::calibration_lists
