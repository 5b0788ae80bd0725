#include "calibration/calibration_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "calibration/level_bar.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "calibration/calibration_chart.h"
#include "calibration/calibration_csv.h"
#include "fileio/atomic_file.h"
#include "fileio/number_text.h"
#include "widgets/core_text.h"
#include "widgets/table_keys.h"
#include "widgets/message_box.h"
#include "widgets/styled_list.h"

using orvanta::MessageIcon;
using orvanta::gui::CoreText;
using orvanta::gui::MessageAnswer;
using orvanta::gui::MessageButtons;
using orvanta::gui::ShowMessage;
using orvanta::gui::TableKeys;

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString FromPath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}
std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString SensorName(int sensor) { return CalibrationDialog::tr("ДУЖ №%1").arg(sensor + 1); }
QString TableRowText(const CalibrationTable& table) {
  return QStringLiteral("%1 (%2)").arg(table.deviceId, 4, 10, QLatin1Char('0')).arg(table.sensor + 1);
}
QString Litres2(double litres) { return Utf8(orvanta::FixedDecimal(litres, 2)); }

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A report-style list: full-row selection, grid lines, no editing.
QTableWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns) {
  auto* list = new QTableWidget(0, int(columns.size()), parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setHorizontalHeaderLabels(columns);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(true);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
  list->horizontalHeader()->setStretchLastSection(true);
  for (int column = 0; column + 1 < list->columnCount(); ++column)
    list->setColumnWidth(column, list->fontMetrics().horizontalAdvance(columns[column]) + 24);
  return list;
}

int SelectedRow(const QTableWidget* list) {
  const QList<QTableWidgetSelectionRange> ranges = list->selectedRanges();
  return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void SelectRow(QTableWidget* list, int row) {
  if (row < 0 || row >= list->rowCount()) {
    list->clearSelection();
    list->setCurrentItem(nullptr);
    return;
  }
  list->selectRow(row);
  list->scrollToItem(list->item(row, 0));
}

}  // namespace

CalibrationDialog::CalibrationDialog(orvanta::gui::LinkService& link, std::filesystem::path dataDirectory, QWidget* parent)
    : ToolWindow(link, parent),
      dataDirectory_(std::move(dataDirectory)),
      list_(dataDirectory_ / orvanta::kCalibrationFileName) {
  setWindowTitle(tr("Тарировка топливного бака"));
  BuildLayout();
  nextRead_ = new QTimer(this);
  nextRead_->setSingleShot(true);
  connect(nextRead_, &QTimer::timeout, this, &CalibrationDialog::ReadSensor);
}

void CalibrationDialog::BuildLayout() {
  // The connected controller.
  controllerGroup_ = new QGroupBox(tr("Подключенный контроллер"), this);
  idLabel_ = new QLabel(QStringLiteral("ID:"), controllerGroup_);
  idEdit_ = new QLineEdit(controllerGroup_);
  idEdit_->setObjectName(QStringLiteral("idEdit"));
  idEdit_->setReadOnly(true);
  idLabel_->setBuddy(idEdit_);
  auto* controllerRow = new QHBoxLayout(controllerGroup_);
  controllerRow->addWidget(idLabel_);
  controllerRow->addWidget(idEdit_, 1);

  // The sensor with its level bar.
  auto* sensorGroup = new QGroupBox(tr("Тарируемый датчик"), this);
  sensorList_ = new QComboBox(sensorGroup);
  sensorList_->setObjectName(QStringLiteral("sensorList"));
  sensorList_->setAccessibleName(tr("Тарируемый датчик"));
  levelBar_ = new LevelBarView(sensorGroup);
  levelBar_->setObjectName(QStringLiteral("levelBar"));
  maxLabel_ = new QLabel(QStringLiteral("max"), sensorGroup);
  minLabel_ = new QLabel(QStringLiteral("min"), sensorGroup);
  readingText_ = new QLabel(QStringLiteral("N=0"), sensorGroup);
  readingText_->setObjectName(QStringLiteral("readingText"));
  auto* sensorGrid = new QGridLayout(sensorGroup);
  sensorGrid->addWidget(sensorList_, 0, 0, 1, 3);
  sensorGrid->addWidget(maxLabel_, 1, 0, Qt::AlignRight | Qt::AlignTop);
  sensorGrid->addWidget(levelBar_, 1, 1, 2, 1, Qt::AlignHCenter);
  sensorGrid->addWidget(minLabel_, 2, 0, Qt::AlignRight | Qt::AlignBottom);
  sensorGrid->addWidget(readingText_, 2, 2, Qt::AlignLeft | Qt::AlignBottom);
  sensorGrid->setColumnStretch(2, 1);

  // The tables.
  auto* tablesGroup = new QGroupBox(tr("Тарировочные таблицы"), this);
  tableList_ = ReportList(tablesGroup, "tableList", {tr("ID (датчик)")});
  newTableButton_ = Button(tr("Новая"), "newTableButton", tablesGroup);
  deleteTableButton_ = Button(tr("Удалить"), "deleteTableButton", tablesGroup);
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
  left->addWidget(controllerGroup_);
  left->addWidget(sensorGroup);
  left->addWidget(tablesGroup, 1);

  // The points of the selected table and all its values.
  auto* editorGroup = new QGroupBox(tr("Редактор значений"), this);
  const QStringList columns{tr("Показание"), tr("Значение, л")};
  pointList_ = ReportList(editorGroup, "pointList", columns);
  newPointButton_ = Button(tr("Новое"), "newPointButton", editorGroup);
  deletePointButton_ = Button(tr("Удалить"), "deletePointButton", editorGroup);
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
  exportButton_ = Button(tr("Экспорт в CSV..."), "exportButton", this);
  importButton_ = Button(tr("Импорт из CSV..."), "importButton", this);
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

  connect(sensorList_, &QComboBox::activated, this, &CalibrationDialog::OnSensorChosen);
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
        pointList_->setFocus(Qt::OtherFocusReason);
        if (SelectedPoint() < 0) SelectRow(pointList_, 0);
      },
      [this] { DeleteTable(); });
  TableKeys::Install(pointList_, [this] { EditPoint(); }, [this] { DeletePoint(); });
  SetControllerControls(false);
  UpdateButtons();
}

// ------------------------------------------------------------ opening

void CalibrationDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opened_) {
    opened_ = true;
    Open();
  }
}

void CalibrationDialog::Open() {
  LoadTables();
  FillTableList(-1);
  ReadSensor();
}

void CalibrationDialog::LoadTables() {
  const CalibrationLoadResult result = list_.LoadFile();
  QString problem;
  if (result.readError) {
    problem = tr("ошибка чтения");
  } else if (result.status.tooManyTables) {
    problem = tr("в нём больше %1 таблиц").arg(qulonglong(orvanta::kMaxCalibrationTables));
  } else {
    // A file that is there but was not read at all would be replaced by an
    // empty list at the first change.
    switch (result.file.error) {
      case orvanta::FileReadError::kNone:
      case orvanta::FileReadError::kMissing: break;
      case orvanta::FileReadError::kNotRegular: problem = tr("это не обычный файл"); break;
      case orvanta::FileReadError::kReadFailed: problem = tr("ошибка чтения"); break;
      case orvanta::FileReadError::kAccessDenied:
      case orvanta::FileReadError::kTooLarge: problem = CoreText(orvanta::DescribeFileReadError(result.file)); break;
    }
  }
  if (problem.isEmpty()) return;
  // Saving a list that lacks tables of the file would drop them from it.
  readOnly_ = true;
  ShowMessage(this, MessageIcon::kWarning,
              tr("Файл «%1» прочитан не полностью (%2). Таблицы открыты только для просмотра, "
                   "чтобы не потерять в файле то, что не удалось прочитать.")
                  .arg(FromPath(list_.Path()), problem));
}

// ------------------------------------------------------------ the live reading

void CalibrationDialog::ReadSensor() {
  auto poll = poll_;
  auto toWindow = ToWindow();
  CalibrationDialog* window = this;  // reached only through the handoff, on this thread
  RunOnLine(
      [poll, toWindow, window](orvanta::ControllerSession& session, orvanta::gui::JobControl& control) {
        if (control.StopRequested()) return 0;
        const orvanta::SensorSample sample = poll->Read(session, [&control] { return control.StopRequested(); });
        toWindow->Post([window, sample] { window->OnSample(sample); });
        return sample.answered ? 1 : 0;
      },
      [this](int) { nextRead_->start(kPollMs); });
}

void CalibrationDialog::OnSample(const orvanta::SensorSample& sample) {
  linkId_ = sample.controllerId;
  if (sample.connectedNow) {
    connected_ = true;
    idEdit_->setText(QString::number(linkId_));
    {
      const QSignalBlocker quiet(sensorList_);
      sensorList_->clear();
      for (int sensor = 0; sensor < int(sample.sensors.size()); ++sensor)
        if (sample.sensors[size_t(sensor)]) sensorList_->addItem(SensorName(sensor), sensor);
      sensorList_->setCurrentIndex(sensorList_->count() > 0 ? 0 : -1);
    }
    watch_.Select(SensorOfCombo());
    SetControllerControls(true);
  }
  if (!connected_) return;
  if (!sample.answered) {
    connected_ = false;
    ShowReading(0);
    SetControllerControls(false);
    idEdit_->clear();
    return;
  }
  lastStatus_ = sample.status;
  const SensorWatch::Reading reading = watch_.Take(sample.status);
  ShowReading(reading.n);
  if (reading.tellSilent) ShowMessage(this, MessageIcon::kWarning, CoreText(kSensorSilentText));
}

void CalibrationDialog::ShowReading(int n) {
  n_ = n;
  levelBar_->SetReading(n);
  readingText_->setText(QStringLiteral("N=%1").arg(n));
  const bool live = connected_ && watch_.Selected() >= 0;
  chart_->SetReading(live ? std::optional<int>(n) : std::nullopt);
}

void CalibrationDialog::SetControllerControls(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{controllerGroup_, sensorList_, maxLabel_, minLabel_, readingText_})
    control->setEnabled(enabled);
}

// ------------------------------------------------------------ closing

void CalibrationDialog::reject() { done(QDialog::Accepted); }

void CalibrationDialog::Closing() { nextRead_->stop(); }

// ------------------------------------------------------------ lists

int CalibrationDialog::SelectedTable() const { return SelectedRow(tableList_); }
int CalibrationDialog::SelectedPoint() const { return SelectedRow(pointList_); }
int CalibrationDialog::SensorOfCombo() const {
  return sensorList_->currentIndex() >= 0 ? sensorList_->currentData().toInt() : -1;
}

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

void CalibrationDialog::SelectTable(int row) {
  const QSignalBlocker quiet(tableList_);
  SelectRow(tableList_, row);
}

void CalibrationDialog::OnTableSelected() {
  const int row = SelectedTable();
  if (row >= 0) {
    const CalibrationTable& table = list_.Tables()[size_t(row)];
    if (table.deviceId == linkId_) {
      const int index = sensorList_->findData(table.sensor);
      if (index >= 0 && index != sensorList_->currentIndex()) {
        const QSignalBlocker quiet(sensorList_);
        sensorList_->setCurrentIndex(index);
        watch_.Select(table.sensor);
      }
    }
  }
  FillPoints(-1);
}

void CalibrationDialog::OnSensorChosen() {
  watch_.Select(SensorOfCombo());
  const int row = list_.Find(linkId_, SensorOfCombo());
  if (row >= 0 && row != SelectedTable()) {
    SelectTable(row);
    FillPoints(-1);
  }
}

void CalibrationDialog::FillPoints(int selectRow) {
  const int row = SelectedTable();
  const CalibrationTable* table = row >= 0 ? &list_.Tables()[size_t(row)] : nullptr;
  {
    const QSignalBlocker quiet(pointList_);
    pointList_->clearSelection();
    pointList_->setRowCount(table ? table->PointCount() : 0);
    for (int position = 0; position < pointList_->rowCount(); ++position) {
      const int reading = table->PointReading(position);
      pointList_->setItem(position, 0, new QTableWidgetItem(QString::number(reading)));
      pointList_->setItem(position, 1, new QTableWidgetItem(Litres2(table->values[size_t(reading)])));
    }
    SelectRow(pointList_, selectRow);
  }
  if (!table) {
    fullTable_->DeleteAllItems();
  } else {
    if (fullTable_->ItemCount() != kTraceReadings) {
      fullTable_->DeleteAllItems();
      for (int reading = 0; reading < kTraceReadings; ++reading)
        fullTable_->InsertItem(reading, QString::number(reading));
    }
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      fullTable_->SetItemText(reading, 1, Litres2(table->values[size_t(reading)]));
      fullTable_->SetItemStyle(reading, table->defined[size_t(reading)] ? uint32_t(LIS_BOLD) : 0u, false);
    }
  }
  chart_->SetTable(table);
  UpdateButtons();
}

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

namespace {
// The file could not be written: the change lives in the window only.
void TellIfNotSaved(QWidget* parent, const CalibrationTables& list) {
  if (!list.LastSaveError()) return;
  ShowMessage(parent, MessageIcon::kWarning,
              CalibrationDialog::tr("Не удалось записать файл «%1»: %2. Изменение есть только в этом окне, файл остался прежним.")
                  .arg(FromPath(list.Path()), Utf8(list.LastSaveError().message())));
}
}  // namespace

bool CalibrationDialog::AskNewTable(int deviceId, int sensor, int* newId, int* newSensor) {
  CalibrationTableDialog dialog(deviceId, sensor, this);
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
  if (!AskNewTable(linkId_, std::max(SensorOfCombo(), 0), &id, &sensor)) return;
  const int result = list_.AddTable(id, sensor);
  if (result == 1) {
    ShowMessage(this, MessageIcon::kError, CoreText(CalibrationTables::kTableExistsText));
    return;
  }
  if (result != 0) return;  // an ID the file cannot hold: the entry field allows none
  TellIfNotSaved(this, list_);
  FillTableList(int(list_.Tables().size()) - 1);
}

void CalibrationDialog::DeleteTable() {
  const int row = SelectedTable();
  if (readOnly_ || row < 0) return;
  const auto ask = [this](const std::string& question) {
    return ShowMessage(this, MessageIcon::kQuestion, CoreText(question), MessageButtons::YesNo) == MessageAnswer::Yes;
  };
  if (list_.DeleteTable(row, ask)) TellIfNotSaved(this, list_);
  FillTableList(std::min(row, int(list_.Tables().size()) - 1));
}

void CalibrationDialog::NewPoint() {
  const int row = SelectedTable();
  if (readOnly_ || row < 0) return;
  const int sensor = SensorOfCombo();
  const int reading = connected_ && sensor >= 0 ? SensorWatch::RawReading(lastStatus_, sensor) : 0;
  int newReading = 0;
  double litres = 0;
  if (!AskNewPoint(reading, 0.0, &newReading, &litres)) return;
  if (!list_.SetPoint(row, newReading, litres)) return;  // a reading above 255 changes nothing
  TellIfNotSaved(this, list_);
  FillPoints(list_.Tables()[size_t(row)].PointCount() - 1);
}

void CalibrationDialog::EditPoint() {
  const int row = SelectedTable();
  const int point = SelectedPoint();
  if (readOnly_ || row < 0 || point < 0) return;
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  const int reading = table.PointReading(point);
  int newReading = 0;
  double litres = 0;
  if (!AskNewPoint(reading, table.values[size_t(reading)], &newReading, &litres)) return;
  if (!list_.SetPoint(row, newReading, litres)) return;
  TellIfNotSaved(this, list_);
  FillPoints(point);
}

void CalibrationDialog::DeletePoint() {
  const int row = SelectedTable();
  const int point = SelectedPoint();
  if (readOnly_ || row < 0 || point < 0) return;
  const auto ask = [this](const std::string& question) {
    return ShowMessage(this, MessageIcon::kQuestion, CoreText(question), MessageButtons::YesNo) == MessageAnswer::Yes;
  };
  if (list_.DeletePoint(row, point, ask)) TellIfNotSaved(this, list_);
  FillPoints(std::min(point, list_.Tables()[size_t(row)].PointCount() - 1));
}

// ------------------------------------------------------------ CSV

namespace {
// Why a CSV file was not read. Only a regular file of a table's size is read:
// a FIFO would hold the window up, a huge file cannot be a table.
QString CsvFileProblem(const orvanta::FileReadStatus& status) {
  switch (status.error) {
    case orvanta::FileReadError::kMissing:
    case orvanta::FileReadError::kNotRegular: return CalibrationDialog::tr("это не обычный файл или его нет");
    case orvanta::FileReadError::kTooLarge:
      return CalibrationDialog::tr("файл больше %1 байт").arg(qulonglong(status.limit));
    case orvanta::FileReadError::kAccessDenied: return CoreText(orvanta::DescribeFileReadError(status));
    case orvanta::FileReadError::kNone:
    case orvanta::FileReadError::kReadFailed: break;
  }
  return CalibrationDialog::tr("ошибка чтения");
}
}  // namespace

QString CalibrationDialog::AskCsvPath(bool forSaving, const QString& suggestedName) {
  const QString filter = tr("Таблица CSV (*.csv);;All Files (*)");
  const QString start = QDir(FromPath(dataDirectory_)).filePath(suggestedName);
  return forSaving ? QFileDialog::getSaveFileName(this, QString(), start, filter)
                   : QFileDialog::getOpenFileName(this, QString(), FromPath(dataDirectory_), filter);
}

void CalibrationDialog::ExportCsv() {
  const int row = SelectedTable();
  if (row < 0) return;
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  const QString name =
      QStringLiteral("%1-%2.csv").arg(table.deviceId, 4, 10, QLatin1Char('0')).arg(table.sensor + 1);
  const QString path = AskCsvPath(true, name);
  if (path.isEmpty()) return;
  const std::string text = orvanta::FormatTraceCsv(table);
  std::error_code error;
  const auto outcome = orvanta::WriteFileAtomically(
      ToPath(path), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error);
  if (outcome != orvanta::WriteOutcome::kWritten)
    ShowMessage(this, MessageIcon::kError,
                tr("Не удалось записать файл «%1»: %2.").arg(QDir::toNativeSeparators(path), Utf8(error.message())));
}

void CalibrationDialog::ImportCsv() {
  const int row = SelectedTable();
  if (readOnly_ || row < 0) return;
  const QString path = AskCsvPath(false, QString());
  if (path.isEmpty()) return;
  const auto refuse = [&](const QString& why) {
    ShowMessage(this, MessageIcon::kError,
                tr("Не удалось импортировать «%1»: %2. Таблица не изменена.").arg(QDir::toNativeSeparators(path), why));
  };
  const orvanta::TraceCsvFileResult read = orvanta::ReadTraceCsvFile(ToPath(path));
  if (!read.file.ok()) return refuse(CsvFileProblem(read.file));
  if (!read.table.ok()) return refuse(CoreText(read.table.error));
  const CalibrationTable& table = list_.Tables()[size_t(row)];
  if (table.PointCount() > 0 &&
      ShowMessage(this, MessageIcon::kQuestion,
                  tr("Заменить точки таблицы %1 точками из файла?").arg(TableRowText(table)),
                  MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  if (!list_.ReplacePoints(row, read.table.points)) return;
  TellIfNotSaved(this, list_);
  FillPoints(-1);
}
