/*
 * Feeds the report table to a Qt view and wraps changes of its rows in the notifications Qt
 * requires. A block goes into the table first; the rows it brings are then announced as one
 * insertion, or as an insertion at the end followed by a relayout. Sorting uses the same relayout,
 * which follows reports by id because their row numbers change. Ids serve as positions in the list
 * of received reports.
 */
#include "reports/report_list_model.h"

#include "reports/report_columns.h"
#include "reports/report_interval.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

ReportListModel::ReportListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(table_.Size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kReportColumnCount;
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= table_.Size()) return {};
  const ReportPoint& report = table_.Row(size_t(index.row()));
  switch (role) {
    case Qt::DisplayRole: {
      const int offset = index.column() == 0 ? OffsetMinutes(report) : 0;
      // Values are numbers mostly; the few words among them (antenna states) are the core's texts.
      return CoreText(ReportCellText(report, index.column(), offset));
    }
    case Qt::ToolTipRole:
      return CoreText(IntervalTipText(table_.RowInterval(size_t(index.row()))));
    default:
      return {};
  }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return CoreText(ReportColumnTitle(section));
}

void ReportListModel::Clear() {
  beginResetModel();
  table_.Clear();
  endResetModel();
  emit reportsChanged();
}

void ReportListModel::AddBlock(std::span<const ReportPoint> block) {
  // Read before Receive() grows the list: with 40 reports received so far, the new ids start at
  // 40.
  const auto firstNew = ReportTable::Id(table_.Received().size());
  std::vector<ReportTable::Id> rows = table_.Receive(block);
  const std::vector<RowRun> runs = NewRowRuns(rows, firstNew);
  // The block brought no row to show, so neither the view nor the graphics are told.
  if (runs.empty()) return;
  if (runs.size() == 1) {
    // The usual case (newest first, or a report of real-time following):
    // one run of rows, inserted as such.
    beginInsertRows({}, int(runs[0].first), int(runs[0].first + runs[0].count - 1));
    table_.ShowRows(std::move(rows));
    endInsertRows();
  } else {
    // Scattered rows: appended, then moved to their places in one relayout.
    const size_t shown = table_.Size();
    // The old order is kept and the new ids go to the end, so a single insertion announces them:
    // with 4 rows shown and ids 4 and 5 new, rows 4 to 5.
    std::vector<ReportTable::Id> appended = table_.Rows();
    for (ReportTable::Id id = firstNew; id < ReportTable::Id(table_.Received().size()); ++id) appended.push_back(id);
    beginInsertRows({}, int(shown), int(appended.size() - 1));
    table_.ShowRows(std::move(appended));
    endInsertRows();
    Relayout(std::move(rows));
  }
  emit reportsChanged();
}

void ReportListModel::Sort(const ReportOrder& order) {
  std::vector<ReportTable::Id> rows = table_.SortedRows(order);
  table_.SetOrder(order);
  Relayout(std::move(rows));
}

void ReportListModel::Relayout(std::vector<ReportTable::Id> rows) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after the signal above, since a selection model makes persistent indexes of its own on
  // hearing it.
  const QModelIndexList before = persistentIndexList();
  std::vector<ReportTable::Id> ids;
  ids.reserve(size_t(before.size()));
  // The ids must be read while the old rows are in place; after ShowRows() the same row numbers
  // can mean other reports.
  for (const QModelIndex& persistent : before) ids.push_back(table_.RowId(size_t(persistent.row())));
  table_.ShowRows(std::move(rows));
  if (!before.isEmpty()) {
    // -1 stands for a report without a row; index() turns it into an invalid index.
    std::vector<int> rowOfId(table_.Received().size(), -1);
    for (size_t row = 0; row < table_.Size(); ++row) rowOfId[table_.RowId(row)] = int(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) after.push_back(index(rowOfId[ids[size_t(i)]], before[i].column()));
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReportListModel::SetTimeDisplay(const ReportTimeDisplay& display) {
  display_ = display;
  // Only the first column gets the display's offset, so its cells alone are announced. An empty
  // table has no last row to name.
  if (table_.Size() > 0) emit dataChanged(index(0, 0), index(int(table_.Size()) - 1, 0), {Qt::DisplayRole});
}

}  // namespace orvanta::gui
