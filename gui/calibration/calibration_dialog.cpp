/*
 * Runs the calibration window: it edits the tables and their points, exchanges them as CSV and
 * polls the sensor meanwhile. A change of table ends in FillPoints, which refills the point list,
 * the full value list and the chart from list_, then updates the buttons. The editing commands
 * share one path: check readOnly_ and the selection, ask the user, change list_, tell of a failed
 * save, refill the lists. The poll is a loop of its own, in which ReadSensor runs a job, the job's
 * end starts nextRead_, and the timeout calls ReadSensor again.
 */
#include "calibration/calibration_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "calibration/calibration_chart.h"
#include "calibration/calibration_files.h"
#include "calibration/calibration_lists.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "calibration/sensor_reading_panel.h"
#include "fileio/number_text.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/styled_list.h"
#include "widgets/table_keys.h"
#include "widgets/path_text.h"

namespace orvanta::gui {

using calibration_lists::Button;
using calibration_lists::ReportList;
using calibration_lists::SelectedRow;
using calibration_lists::SelectRow;

namespace {

// Sensors count from 0 in the table and from 1 on screen: device 7 with sensor 0 gives "0007 (1)".
QString TableRowText(const CalibrationTable& table) {
  return QStringLiteral("%1 (%2)").arg(table.deviceId, 4, 10, QLatin1Char('0')).arg(table.sensor + 1);
}
QString Litres2(double litres) { return QString::fromStdString(orvanta::FixedDecimal(litres, 2)); }

}  // namespace

// The path is built from the member dataDirectory_, not from the parameter, which has been moved
// from by then; this needs dataDirectory_ declared before list_.
CalibrationDialog::CalibrationDialog(LinkService& link, std::filesystem::path dataDirectory, QWidget* parent)
    : ToolWindow(link, parent),
      dataDirectory_(std::move(dataDirectory)),
      list_(dataDirectory_ / orvanta::kCalibrationFileName) {
  setWindowTitle(tr("Тарировка топливного бака"));
  BuildLayout();
  nextRead_ = new QTimer(this);
  // A repeating timer would ask for new reads while a slow one is still running; a single shot
  // waits until the end of a read starts it again.
  nextRead_->setSingleShot(true);
  connect(nextRead_, &QTimer::timeout, this, &CalibrationDialog::ReadSensor);
}

// Creates the widgets first and connects them afterwards, as the handlers and the closing
// UpdateButtons use nearly all of them.
void CalibrationDialog::BuildLayout() {
  // The connected controller and its sensor's live reading.
  reading_ = new SensorReadingPanel(this);

  // The tables.
  auto* tablesGroup = new QGroupBox(tr("Тарировочные таблицы"), this);
  tableList_ = ReportList(tablesGroup, "tableList", {tr("ID (датчик)")});
  newTableButton_ = Button(tr("&Новая"), "newTableButton", tablesGroup);
  deleteTableButton_ = Button(tr("&Удалить"), "deleteTableButton", tablesGroup);
  tableList_->setAccessibleName(tr("Тарировочные таблицы"));
  newTableButton_->setAccessibleName(tr("Новая таблица"));
  deleteTableButton_->setAccessibleName(tr("Удалить таблицу"));
  auto* tablesLayout = new QVBoxLayout(tablesGroup);
  tablesLayout->addWidget(tableList_);
  auto* tableButtons = new QHBoxLayout;
  tableButtons->addWidget(newTableButton_);
  tableButtons->addWidget(deleteTableButton_);
  tablesLayout->addLayout(tableButtons);

  auto* left = new QVBoxLayout;
  left->addWidget(reading_);
  left->addWidget(tablesGroup, 1);

  // The points of the selected table and all its values.
  auto* editorGroup = new QGroupBox(tr("Редактор значений"), this);
  const QStringList columns{tr("Показание"), tr("Значение, л")};
  pointList_ = ReportList(editorGroup, "pointList", columns);
  newPointButton_ = Button(tr("Нов&ое"), "newPointButton", editorGroup);
  deletePointButton_ = Button(tr("Уд&алить"), "deletePointButton", editorGroup);
  fullTable_ = new StyledList(editorGroup);
  fullTable_->setObjectName(QStringLiteral("fullTable"));
  pointList_->setAccessibleName(tr("Точки таблицы"));
  newPointButton_->setAccessibleName(tr("Новая точка"));
  deletePointButton_->setAccessibleName(tr("Удалить точку"));
  fullTable_->setAccessibleName(tr("Все значения таблицы"));
  fullTable_->InsertColumn(0, columns[0], Qt::AlignLeft, 80);
  fullTable_->InsertColumn(1, columns[1], Qt::AlignLeft, 100);
  auto* pointsColumn = new QVBoxLayout;
  pointsColumn->addWidget(pointList_, 1);
  auto* pointButtons = new QHBoxLayout;
  pointButtons->addWidget(newPointButton_);
  pointButtons->addWidget(deletePointButton_);
  pointsColumn->addLayout(pointButtons);
  auto* editorLayout = new QHBoxLayout(editorGroup);
  editorLayout->addLayout(pointsColumn);
  editorLayout->addWidget(fullTable_);

  // The chart of the selected table and its CSV exchange.
  chart_ = new CalibrationChart(this);
  chart_->setObjectName(QStringLiteral("chart"));
  exportButton_ = Button(tr("&Экспорт в CSV..."), "exportButton", this);
  importButton_ = Button(tr("&Импорт из CSV..."), "importButton", this);
  auto* csvRow = new QHBoxLayout;
  csvRow->addWidget(exportButton_);
  csvRow->addWidget(importButton_);
  csvRow->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(chart_, 1);
  right->addLayout(csvRow);

  auto* columnsRow = new QHBoxLayout;
  columnsRow->addLayout(left);
  columnsRow->addWidget(editorGroup, 1);
  columnsRow->addLayout(right, 1);

  closeButton_ = Button(tr("Закрыть"), "closeButton", this);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columnsRow, 1);
  layout->addLayout(closeRow);
  resize(1000, 520);

  connect(reading_, &SensorReadingPanel::sensorChosen, this, &CalibrationDialog::OnSensorChosen);
  // A reading that is not live is passed on as none, which takes the square off the chart instead
  // of leaving it at an old value.
  connect(reading_, &SensorReadingPanel::readingShown, this,
          [this](int n, bool live) { chart_->SetReading(live ? std::optional<int>(n) : std::nullopt); });
  connect(tableList_, &QTableWidget::itemSelectionChanged, this, &CalibrationDialog::OnTableSelected);
  connect(pointList_, &QTableWidget::itemSelectionChanged, this, &CalibrationDialog::UpdateButtons);
  connect(newTableButton_, &QPushButton::clicked, this, &CalibrationDialog::NewTable);
  connect(deleteTableButton_, &QPushButton::clicked, this, &CalibrationDialog::DeleteTable);
  connect(newPointButton_, &QPushButton::clicked, this, &CalibrationDialog::NewPoint);
  connect(deletePointButton_, &QPushButton::clicked, this, &CalibrationDialog::DeletePoint);
  connect(exportButton_, &QPushButton::clicked, this, &CalibrationDialog::ExportCsv);
  connect(importButton_, &QPushButton::clicked, this, &CalibrationDialog::ImportCsv);
  connect(closeButton_, &QPushButton::clicked, this, &CalibrationDialog::accept);
  // The tables from the keyboard: Enter opens (a table's points, a point's
  // value), Delete deletes, as the buttons do.
  TableKeys::Install(
      tableList_,
      [this] {
        // A point already selected stays selected; otherwise the first one is taken. With no
        // points, row 0 is outside the list and SelectRow just clears the selection.
        pointList_->setFocus(Qt::OtherFocusReason);
        if (SelectedPoint() < 0) SelectRow(pointList_, 0);
      },
      [this] { DeleteTable(); });
  TableKeys::Install(pointList_, [this] { EditPoint(); }, [this] { DeletePoint(); });
  // No table is selected yet, so of the buttons this governs only the one for a new table starts
  // enabled.
  UpdateButtons();
}

// ------------------------------------------------------------ opening

void CalibrationDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once; a second Open would reload the tables and start a second
  // poll loop.
  if (!opened_) {
    // Set before the call, so that a show event arriving while Open runs does not enter it again.
    opened_ = true;
    Open();
  }
}

void CalibrationDialog::Open() {
  // Must precede the filling, which shows what list_ holds, and it settles readOnly_ before the
  // buttons are updated.
  LoadTables();
  FillTableList(-1);
  ReadSensor();
}

void CalibrationDialog::LoadTables() {
  // A missing file counts as no problem, so the window starts with an empty list that can be
  // edited.
  const QString problem = CalibrationFiles::LoadProblem(list_.LoadFile());
  if (problem.isEmpty()) return;
  // Saving a list that lacks tables of the file would drop them from it.
  readOnly_ = true;
  CalibrationFiles::TellReadOnly(this, list_.Path(), problem);
}

// ------------------------------------------------------------ the live reading

void CalibrationDialog::ReadSensor() {
  // The job's function captures nothing of the window: the poll reaches it as a shared pointer and
  // the result goes back as a posted call, so widgets are touched only there.
  RunOnLine(WindowJob(
                [](JobLine<CalibrationDialog>& line, const std::shared_ptr<orvanta::SensorPoll>& poll) {
                  // The stop request is checked before the read and handed to the poll as a
                  // callback, so that it can also be noticed during the read.
                  if (line.control.StopRequested()) return 0;
                  const orvanta::SensorSample sample =
                      poll->Read(line.session, [&line] { return line.control.StopRequested(); });
                  // Captured by value, because the window may take the sample after this function
                  // has returned and its local is gone.
                  line.window.Post([sample](CalibrationDialog& window) { window.reading_->TakeSample(sample); });
                  // The end handler ignores this number: the next read is scheduled whether or not
                  // the sensor answered, so a sensor connected later is picked up.
                  return sample.answered ? 1 : 0;
                },
                poll_),
            [this](int) { nextRead_->start(kPollMs); });
}

// ------------------------------------------------------------ closing

void CalibrationDialog::reject() { done(QDialog::Accepted); }

// Cancels the wait between two reads, so no timeout starts another; a read already running is not
// touched here.
void CalibrationDialog::Closing() { nextRead_->stop(); }

// ------------------------------------------------------------ lists

int CalibrationDialog::SelectedTable() const { return SelectedRow(tableList_); }
int CalibrationDialog::SelectedPoint() const { return SelectedRow(pointList_); }

// Rebuilds the rows with signals blocked, selects silently, then calls OnTableSelected by hand.
// The dependent lists are thus refilled once, even when the selected row number is the same as
// before but now means another table.
void CalibrationDialog::FillTableList(int select) {
  {
    const QSignalBlocker quiet(tableList_);
    tableList_->clearSelection();
    tableList_->setRowCount(int(list_.Tables().size()));
    for (int row = 0; row < tableList_->rowCount(); ++row)
      tableList_->setItem(row, 0, new QTableWidgetItem(TableRowText(list_.Tables()[size_t(row)])));
  }
  SelectTable(select);
  OnTableSelected();
}

// Emits no selection signal, so the caller has to refill the points itself.
void CalibrationDialog::SelectTable(int row) {
  const QSignalBlocker quiet(tableList_);
  SelectRow(tableList_, row);
}

void CalibrationDialog::OnTableSelected() {
  const int row = SelectedTable();
  if (row >= 0) {
    const CalibrationTable& table = list_.Tables()[size_t(row)];
    // Only a table of the connected controller can switch the live reading to its sensor; for
    // other controllers the panel keeps the sensor it shows.
    if (table.deviceId == reading_->ControllerId()) reading_->ShowSensor(table.sensor);
  }
  FillPoints(-1);
}

void CalibrationDialog::OnSensorChosen(int sensor) {
  const int row = list_.Find(reading_->ControllerId(), sensor);
  // Without a table for the sensor the old selection stays. A table already selected is left alone
  // too, since refilling would drop the selected point.
  if (row >= 0 && row != SelectedTable()) {
    SelectTable(row);
    FillPoints(-1);
  }
}

void CalibrationDialog::FillPoints(int selectRow) {
  const int row = SelectedTable();
  // Points into list_, so nothing in this method may change the list while it is in use.
  const CalibrationTable* table = row >= 0 ? &list_.Tables()[size_t(row)] : nullptr;
  {
    const QSignalBlocker quiet(pointList_);
    pointList_->clearSelection();
    pointList_->setRowCount(table ? table->PointCount() : 0);
    for (int position = 0; position < pointList_->rowCount(); ++position) {
      // A row's position is not its reading: PointReading translates it, and the reading is what
      // indexes `values`.
      const int reading = table->PointReading(position);
      pointList_->setItem(position, 0, new QTableWidgetItem(QString::number(reading)));
      pointList_->setItem(position, 1, new QTableWidgetItem(Litres2(table->values[size_t(reading)])));
    }
    SelectRow(pointList_, selectRow);
  }
  if (!table) {
    fullTable_->DeleteAllItems();
  } else {
    // The reading column is the same for all tables, so rows are built only when they are lacking;
    // going from one table to another rewrites just the litres and the style.
    if (fullTable_->ItemCount() != kTraceReadings) {
      fullTable_->DeleteAllItems();
      for (int reading = 0; reading < kTraceReadings; ++reading)
        fullTable_->InsertItem(reading, QString::number(reading));
    }
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      fullTable_->SetItemText(reading, 1, Litres2(table->values[size_t(reading)]));
      // Bold marks the entered points among the computed values. The 0 matters as well, as a
      // reused row may still be bold from the previous table.
      fullTable_->SetItemStyle(reading, table->defined[size_t(reading)] ? uint32_t(LIS_BOLD) : 0u, false);
    }
  }
  chart_->SetTable(table);
  // Called directly because the point list's own signal was blocked during the refill.
  UpdateButtons();
}

// Works out each state afresh from the selection and readOnly_, so it can be called at any time.
// Export ignores readOnly_ because it leaves the list as it is.
void CalibrationDialog::UpdateButtons() {
  const bool table = SelectedTable() >= 0;
  const bool point = table && SelectedPoint() >= 0;
  newTableButton_->setEnabled(!readOnly_);
  deleteTableButton_->setEnabled(table && !readOnly_);
  newPointButton_->setEnabled(table && !readOnly_);
  deletePointButton_->setEnabled(point && !readOnly_);
  exportButton_->setEnabled(table);
  importButton_->setEnabled(table && !readOnly_);
}

// ------------------------------------------------------------ changes

bool CalibrationDialog::AskNewTable(int deviceId, int sensor, int* newId, int* newSensor) {
  CalibrationTableDialog dialog(deviceId, sensor, this);
  // The outputs are written only on acceptance; callers must not use them after false.
  if (dialog.exec() != QDialog::Accepted) return false;
  *newId = dialog.DeviceId();
  *newSensor = dialog.Sensor();
  return true;
}

bool CalibrationDialog::AskNewPoint(int reading, double litres, int* newReading, double* newLitres) {
  CalibrationPointDialog dialog(reading, litres, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  *newReading = dialog.Reading();
  *newLitres = dialog.Litres();
  return true;
}

void CalibrationDialog::NewTable() {
  if (readOnly_) return;
  int id = 0, sensor = 0;
  // The offered sensor is kept from going below 0, which is the first one.
  if (!AskNewTable(reading_->ControllerId(), std::max(reading_->Sensor(), 0), &id, &sensor)) return;
  const int result = list_.AddTable(id, sensor);
  if (result == 1) {
    ShowMessage(this, MessageIcon::kError, CoreText(CalibrationTables::kTableExistsText));
    return;
  }
  if (result != 0) return;  // an ID the file cannot hold: the entry field allows none
  // A failed save does not end the method: the table is in list_ all the same and has to be shown.
  CalibrationFiles::TellIfNotSaved(this, list_);
  FillTableList(int(list_.Tables().size()) - 1);
}

void CalibrationDialog::DeleteTable() {
  const int row = SelectedTable();
  // Checked here as well as in UpdateButtons, since the Delete key calls this without passing
  // through the button.
  if (readOnly_ || row < 0) return;
  // The list supplies the wording of its question and this window shows it; anything but Yes
  // counts as a refusal.
  const auto ask = [this](const std::string& question) {
    return ShowMessage(this, MessageIcon::kQuestion, CoreText(question), MessageButtons::YesNo) == MessageAnswer::Yes;
  };
  if (list_.DeleteTable(row, ask)) CalibrationFiles::TellIfNotSaved(this, list_);
  // Selects the table that moved into the freed row, or the new last one: with three tables and
  // row 2 deleted, min(2, 1) gives 1. Deleting the only table gives -1, no selection. After a
  // refusal the same row is selected again.
  FillTableList(std::min(row, int(list_.Tables().size()) - 1));
}

void CalibrationDialog::NewPoint() {
  const int row = SelectedTable();
  if (readOnly_ || row < 0) return;
  // Taken once, before the dialog opens, so samples arriving meanwhile do not change the offered
  // reading.
  const int reading = reading_->RawReading();
  int newReading = 0;
  double litres = 0;
  if (!AskNewPoint(reading, 0.0, &newReading, &litres)) return;
  if (!list_.SetPoint(row, newReading, litres)) return;  // a reading above 255 changes nothing
  CalibrationFiles::TellIfNotSaved(this, list_);
  FillPoints(list_.Tables()[size_t(row)].PointCount() - 1);
}

void CalibrationDialog::EditPoint() {
  const int row = SelectedTable();
  const int point = SelectedPoint();
  // Enter on a point leads here in a read-only window too, where no dialog may open.
  if (readOnly_ || row < 0 || point < 0) return;
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  const int reading = table.PointReading(point);
  int newReading = 0;
  double litres = 0;
  if (!AskNewPoint(reading, table.values[size_t(reading)], &newReading, &litres)) return;
  if (!list_.SetPoint(row, newReading, litres)) return;
  CalibrationFiles::TellIfNotSaved(this, list_);
  FillPoints(point);
}

void CalibrationDialog::DeletePoint() {
  const int row = SelectedTable();
  const int point = SelectedPoint();
  if (readOnly_ || row < 0 || point < 0) return;
  const auto ask = [this](const std::string& question) {
    return ShowMessage(this, MessageIcon::kQuestion, CoreText(question), MessageButtons::YesNo) == MessageAnswer::Yes;
  };
  if (list_.DeletePoint(row, point, ask)) CalibrationFiles::TellIfNotSaved(this, list_);
  // Only the points are refilled, so the table stays selected. Deleting position 4 of five points
  // gives min(4, 3) = 3; deleting the only point gives -1.
  FillPoints(std::min(point, list_.Tables()[size_t(row)].PointCount() - 1));
}

// ------------------------------------------------------------ CSV

QString CalibrationDialog::AskCsvPath(bool forSaving, const QString& suggestedName) {
  const QString filter = tr("Таблица CSV (*.csv);;All Files (*)");
  const QString folder = QDir::toNativeSeparators(PathText(dataDirectory_));
  // Both file dialogs return an empty string when cancelled, and the callers take that as the end
  // of the command.
  return forSaving ? QFileDialog::getSaveFileName(this, QString(), QDir(folder).filePath(suggestedName), filter)
                   : QFileDialog::getOpenFileName(this, QString(), folder, filter);
}

void CalibrationDialog::ExportCsv() {
  const int row = SelectedTable();
  if (row < 0) return;
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  const QString path = AskCsvPath(true, CalibrationFiles::SuggestedCsvName(table));
  if (!path.isEmpty()) CalibrationFiles::ExportCsv(this, table, path);
}

void CalibrationDialog::ImportCsv() {
  const int row = SelectedTable();
  if (readOnly_ || row < 0) return;
  const QString path = AskCsvPath(false, QString());
  if (path.isEmpty()) return;
  // The file is read and checked before the question below, so the user is asked only about points
  // that can really be used; a refusal has already been explained there.
  const std::optional<orvanta::TracePoints> points = CalibrationFiles::ImportCsv(this, path);
  if (!points) return;
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  // An empty table has nothing to lose and is filled without a question.
  if (table.PointCount() > 0 &&
      ShowMessage(this, MessageIcon::kQuestion,
                  tr("Заменить точки таблицы %1 точками из файла?").arg(TableRowText(table)),
                  MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  if (!list_.ReplacePoints(row, *points)) return;
  CalibrationFiles::TellIfNotSaved(this, list_);
  // The old positions mean nothing among the new points, so none is selected.
  FillPoints(-1);
}

}  // namespace orvanta::gui
