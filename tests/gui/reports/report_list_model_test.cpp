// The report list's model: blocks inserted in one run or scattered keep the
// view's selection on its report, and the cells read from the records.
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "reports/report_columns.h"
#include "reports/report_list_model.h"
#include "reports/report_text.h"

using namespace orvanta::gui;

using namespace orvanta;

namespace {

// Minute keeps the reports apart in time and speed is the sort key; the event is one the list
// accepts, unlike kDroppedEvent.
ReportPoint Report(uint8_t minute, uint8_t speed) {
  ReportPoint r{};
  r.event = 19;
  r.status = kStatusTimeValid;
  r.time = {2025, 5, 1, 12, minute, 0};
  r.speed = speed;
  return r;
}

}  // namespace

class ReportListModelTest : public QObject {
  Q_OBJECT
 private slots:
  void NewBlocksKeepTheSelectionOnItsReport() {
    ReportListModel model;
    QTableView view;
    view.setModel(&model);
    model.Sort({6, false});  // by speed: a block's reports scatter
    std::vector<ReportPoint> first;
    for (uint8_t i = 0; i < 20; ++i) first.push_back(Report(i, uint8_t(i * 7 % 50)));
    model.AddBlock(first);
    view.selectRow(5);
    // The row number will change as rows arrive above it, so the report is remembered by its row
    // id.
    const auto selected = model.Table().RowId(5);
    // The spies start after the first block, so their counts cover later blocks only.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::layoutChanged);

    std::vector<ReportPoint> scattered;
    // The product is computed as int, so 29 * 13 = 377 doesn't wrap before % 50 gives 27.
    for (uint8_t i = 20; i < 30; ++i) scattered.push_back(Report(i, uint8_t(i * 13 % 50)));
    model.AddBlock(scattered);
    QCOMPARE(model.rowCount(), 30);
    // Row 5 held speed 13; the new speeds 10, 12 and 1 sort above it, so the same report is now at
    // row 8.
    QCOMPARE(model.Table().RowId(size_t(view.currentIndex().row())), selected);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(moved.count(), 1);
    const auto rows = model.Table().RowsInOrder();
    QVERIFY(std::is_sorted(rows.begin(), rows.end(), ReportOrder{6, false}));

    // One run (the fastest reports): inserted where they go, nothing moves.
    model.AddBlock(std::vector{Report(40, 200), Report(41, 201)});
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(moved.count(), 1);
    // Thirty rows were there before, so speed 200 lands at row 30 and 201 at row 31.
    QCOMPARE(model.Table().Row(30).speed, 200);
    QCOMPARE(model.Table().RowId(size_t(view.currentIndex().row())), selected);

    // Event 30 is never listed.
    ReportPoint dropped = Report(50, 1);
    dropped.event = kDroppedEvent;
    model.AddBlock(std::vector{dropped});
    QCOMPARE(model.rowCount(), 32);
    // A block left with nothing to list must not announce an insertion either.
    QCOMPARE(inserted.count(), 2);
  }

  void CellsAndTitlesComeFromTheReportTexts() {
    ReportListModel model;
    model.SetTimeDisplay(ReportTimeDisplay(3));  // UTC
    model.AddBlock(std::vector{Report(3, 54)});
    for (int column = 0; column < kReportColumnCount; ++column) {
      // Expected texts come from the same functions, so this checks that the model passes on the
      // right column and record, not the wording.
      QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
               std::string(ReportColumnTitle(column)));
      QCOMPARE(model.index(0, column).data().toString().toStdString(),
               ReportCellText(model.Table().Row(0), column, 0));
    }
    // With one report listed, row 1 is past the end and yields an invalid QVariant.
    QVERIFY(!model.index(1, 0).data().isValid());
  }
};

QTEST_MAIN(ReportListModelTest)
#include "report_list_model_test.moc"
