#pragma once
// The report list's model: the viewer's reports (core ReportTable) shown in
// twenty columns. No text is stored per row: cell texts are made from the
// record when the view asks, tool tips from the interval. Lives on the GUI
// thread; the worker hands it blocks of reports.
#include <QAbstractTableModel>
#include <span>
#include <vector>

#include "link/codec/report_point.h"
#include "reports/report_table.h"
#include "reports/report_time_display.h"

namespace orvanta::gui {

class ReportListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ReportListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  const orvanta::ReportTable& Table() const { return table_; }
  const orvanta::ReportTimeDisplay& TimeDisplay() const { return display_; }
  // The display offset of a report (minutes subtracted from its time).
  int OffsetMinutes(const ReportPoint& report) const { return display_.OffsetMinutes(report.time); }

  // Empties the list.
  void Clear();
  // Inserts the reports of a block at their sorted places (event 30 dropped).
  void AddBlock(std::span<const ReportPoint> block);
  // Sorts by `order` (stable); selections and other persistent indexes move
  // with their reports.
  void Sort(const orvanta::ReportOrder& order);
  // A new time display: every time cell reads in it at once.
  void SetTimeDisplay(const orvanta::ReportTimeDisplay& display);

 signals:
  // Reports came or went (the track and the chart follow).
  void reportsChanged();

 private:
  // Shows `rows` (a reordering of the rows shown, plus new ones at the end
  // of the table's received reports) keeping persistent indexes on their reports.
  void Relayout(std::vector<orvanta::ReportTable::Id> rows);

  orvanta::ReportTable table_;
  orvanta::ReportTimeDisplay display_;
};

}  // namespace orvanta::gui
