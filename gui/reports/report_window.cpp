#include "reports/report_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "link/link_service.h"
#include "reports/report_columns.h"
#include "reports/report_list_model.h"
#include "reports/report_progress_dialog.h"
#include "reports/report_saving.h"
#include "reports/speed_chart.h"
#include "reports/track_view.h"
#include "widgets/filtered_edit.h"
#include "widgets/core_text.h"
#include "widgets/table_keys.h"
#include "widgets/styled_list_delegate.h"

using namespace orvanta;
using orvanta::gui::CoreText;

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

ReportWindow::ReportWindow(gui::LinkService& link, QWidget* parent)
    : ToolWindow(link, parent),
      model_(new ReportListModel(this)),
      turnTimer_(new QTimer(this)),
      graphicsTimer_(new QTimer(this)) {
  setWindowTitle(tr("Просмотр отчетов"));
  setObjectName(QStringLiteral("reportDialog"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  worker_ = std::make_shared<ReportWorker>(link.Session(), WorkerEvents());

  BuildLayout();
  SetUpList();
  turnTimer_->setSingleShot(true);
  turnTimer_->setInterval(kTurnMs);
  connect(turnTimer_, &QTimer::timeout, this, &ReportWindow::RunTurn);
  // The track and the chart follow the list, at most a few times a second.
  graphicsTimer_->setSingleShot(true);
  graphicsTimer_->setInterval(200);
  connect(graphicsTimer_, &QTimer::timeout, this, &ReportWindow::UpdateGraphics);
  connect(model_, &ReportListModel::reportsChanged, this, &ReportWindow::ScheduleGraphics);
  SetTimeSettings(2, TimeOfDay{});
}

// The tool window's close handshake stops the jobs; their handoff is
// detached before anything here goes.
ReportWindow::~ReportWindow() = default;

void ReportWindow::BuildLayout() {
  list_ = new QTableView(this);
  list_->setObjectName(QStringLiteral("reportList"));
  list_->setAccessibleName(tr("Отчеты"));
  list_->setAccessibleDescription(tr("Отчетов: %1").arg(0));
  track_ = new TrackView(this);
  chart_ = new SpeedChart(this);

  graphics_ = new QSplitter(Qt::Horizontal, this);
  graphics_->addWidget(track_);
  graphics_->addWidget(chart_);
  graphics_->setStretchFactor(0, 1);
  graphics_->setStretchFactor(1, 1);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(list_);
  split->addWidget(graphics_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);

  // "Обновить информацию": which reports to load.
  auto* update = new QGroupBox(tr("Обновить информацию"), this);
  newButton_ = new QPushButton(tr("Отобразить новые отчеты"), update);
  newButton_->setObjectName(QStringLiteral("newReportsButton"));
  lastButton_ = new QPushButton(tr("Отобразить последние"), update);
  lastButton_->setObjectName(QStringLiteral("lastReportsButton"));
  auto* count = new FilteredEdit(update);
  count->SetAllowedCharacters(QStringLiteral("0123456789"));
  count->setMaxLength(5);
  count->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  countEdit_ = count;
  countEdit_->setObjectName(QStringLiteral("countEdit"));
  countEdit_->setAccessibleName(tr("Сколько последних отчетов отобразить"));
  realTime_ = new QCheckBox(tr("Отображать отчеты в реальном времени"), update);
  realTime_->setObjectName(QStringLiteral("realTimeCheck"));
  auto* updateLayout = new QGridLayout(update);
  updateLayout->addWidget(newButton_, 0, 0);
  updateLayout->addWidget(lastButton_, 0, 1);
  updateLayout->addWidget(countEdit_, 0, 2);
  updateLayout->addWidget(realTime_, 1, 0, 1, 3);

  // The time display.
  timeMode_ = new QComboBox(this);
  timeMode_->setObjectName(QStringLiteral("timeModeCombo"));
  timeMode_->addItems({tr("Всемирное"), tr("Как в Windows"), tr("Локальное")});
  signButton_ = new QPushButton(QStringLiteral("+"), this);
  signButton_->setObjectName(QStringLiteral("signButton"));
  signButton_->setAccessibleName(tr("Знак смещения времени"));
  signButton_->setFixedWidth(signButton_->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 24);
  offsetPicker_ = new QTimeEdit(this);
  offsetPicker_->setObjectName(QStringLiteral("offsetPicker"));
  offsetPicker_->setDisplayFormat(QStringLiteral("HH:mm"));
  offsetPicker_->setAccessibleName(tr("Смещение времени"));
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(timeMode_);
  timeRow->addWidget(signButton_);
  timeRow->addWidget(offsetPicker_);
  auto* timeBox = new QVBoxLayout;
  auto* timeLabel = new QLabel(tr("Отображение времени:"), this);
  timeLabel->setBuddy(timeMode_);
  timeBox->addWidget(timeLabel);
  timeBox->addLayout(timeRow);
  timeBox->addStretch();

  saveText_ = new QPushButton(tr("Сохранить в текстовый файл"), this);
  saveText_->setObjectName(QStringLiteral("saveTextButton"));
  saveDispatch_ = new QPushButton(tr("Сохранить в формате Kelmarc"), this);
  saveDispatch_->setObjectName(QStringLiteral("saveDispatchButton"));
  exportGpx_ = new QPushButton(tr("Экспорт трека (GPX)..."), this);
  exportGpx_->setObjectName(QStringLiteral("exportGpxButton"));
  exportCsv_ = new QPushButton(tr("Экспорт таблицы (CSV)..."), this);
  exportCsv_->setObjectName(QStringLiteral("exportCsvButton"));
  auto* saveBox = new QVBoxLayout;
  saveBox->addWidget(saveText_);
  saveBox->addWidget(saveDispatch_);
  saveBox->addWidget(exportGpx_);
  saveBox->addWidget(exportCsv_);
  saveBox->addStretch();

  closeButton_ = new QPushButton(tr("Закрыть"), this);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  closeButton_->setDefault(true);
  auto* closeBox = new QVBoxLayout;
  closeBox->addStretch();
  closeBox->addWidget(closeButton_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(update);
  controls->addSpacing(12);
  controls->addLayout(timeBox);
  controls->addSpacing(12);
  controls->addLayout(saveBox);
  controls->addStretch();
  controls->addLayout(closeBox);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(controls);
  resize(1180, 760);

  connect(newButton_, &QPushButton::clicked, this, [this] { StartDownload(kRequestNew); });
  connect(lastButton_, &QPushButton::clicked, this, [this] { StartDownload(kRequestLast); });
  connect(realTime_, &QCheckBox::toggled, this, &ReportWindow::OnRealTimeToggled);
  connect(timeMode_, &QComboBox::activated, this, &ReportWindow::OnTimeModeChosen);
  connect(signButton_, &QPushButton::clicked, this, &ReportWindow::OnSignClicked);
  connect(offsetPicker_, &QTimeEdit::timeChanged, this, &ReportWindow::OnOffsetPicked);
  connect(saveText_, &QPushButton::clicked, this, &ReportWindow::SaveText);
  connect(saveDispatch_, &QPushButton::clicked, this, &ReportWindow::SaveDispatch);
  connect(exportGpx_, &QPushButton::clicked, this, [this] { Export(ViewerExportFormat::kGpx); });
  connect(exportCsv_, &QPushButton::clicked, this, [this] { Export(ViewerExportFormat::kCsv); });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(track_, &TrackView::reportClicked, this, &ReportWindow::OnTrackClicked);
}

void ReportWindow::SetUpList() {
  list_->setModel(model_);
  // Enter marks the current report on the track and the chart, as a click
  // on its row does; the arrows move as in any table.
  orvanta::gui::TableKeys::Install(
      list_, [this] { list_->selectRow(list_->currentIndex().row()); }, nullptr);
  list_->setItemDelegate(new StyledItemDelegate(list_));
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows of one height: scrolling through thousands of rows never measures them.
  QHeaderView* rows = list_->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  QHeaderView* header = list_->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(0, Qt::DescendingOrder);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  const ReportPoint widest = WidestReport();
  const QFontMetrics cells = list_->fontMetrics(), titles = header->fontMetrics();
  for (int column = 0; column < kReportColumnCount; ++column) {
    const QString title = CoreText(ReportColumnTitle(column));
    const QString sample = QString::fromStdString(ReportCellText(widest, column, 0));
    const int fit = std::max(titles.horizontalAdvance(title) + 24, cells.horizontalAdvance(sample) + 12);
    list_->setColumnWidth(column, std::max(kColumnWidths[column], fit));
  }
  connect(header, &QHeaderView::sectionClicked, this, &ReportWindow::OnColumnClicked);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ReportWindow::OnCurrentRowChanged);
  track_->SetTable(&model_->Table());
}

void ReportWindow::SetTimeSettings(int timeParam, const std::optional<TimeOfDay>& timeBias) {
  display_ = ReportTimeDisplay(timeParam, timeBias.value_or(TimeOfDay{}));
  const QSignalBlocker blockCombo(timeMode_), blockPicker(offsetPicker_);
  timeMode_->setCurrentIndex(display_.ComboIndex());
  signButton_->setText(display_.Negative() ? QStringLiteral("-") : QStringLiteral("+"));
  const TimeOfDay& offset = display_.ManualOffset();
  offsetPicker_->setTime(QTime(offset.hour, offset.minute, offset.second));
  const bool manual = display_.ComboIndex() == 2;
  signButton_->setVisible(manual);
  offsetPicker_->setVisible(manual);
  model_->SetTimeDisplay(display_);
}

void ReportWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opened_) {
    opened_ = true;
    // The time display's choice runs once as the window opens (the opener
    // gets the settings).
    OnTimeModeChosen(timeMode_->currentIndex());
  }
}

// ----------------------------------------------------------- buttons

void ReportWindow::OnRealTimeToggled(bool checked) {
  newButton_->setEnabled(!checked);
  lastButton_->setEnabled(!checked);
  countEdit_->setEnabled(!checked);
  if (checked)
    StartDownload(kRequestStartFollow);
  else
    StopRequest();
}

void ReportWindow::OnColumnClicked(int column) {
  const ReportOrder order = ClickedOrder(model_->Table().Order(), column);
  model_->Sort(order);
  list_->horizontalHeader()->setSortIndicator(column, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  if (list_->currentIndex().isValid()) list_->scrollTo(list_->currentIndex());
}

void ReportWindow::OnTimeModeChosen(int index) {
  const QTime picked = offsetPicker_->time();
  display_.SetManualOffset(TimeOfDay{picked.hour(), picked.minute(), picked.second()});
  display_.ChooseComboIndex(index);
  signButton_->setText(display_.Negative() ? QStringLiteral("-") : QStringLiteral("+"));
  const bool manual = index == 2;
  signButton_->setVisible(manual);
  offsetPicker_->setVisible(manual);
  ApplyTimeDisplay();
}

void ReportWindow::OnSignClicked() {
  display_.ToggleSign();
  signButton_->setText(display_.Negative() ? QStringLiteral("-") : QStringLiteral("+"));
  ApplyTimeDisplay();
}

void ReportWindow::OnOffsetPicked() {
  const QTime picked = offsetPicker_->time();
  display_.SetManualOffset(TimeOfDay{picked.hour(), picked.minute(), picked.second()});
  ApplyTimeDisplay();
}

void ReportWindow::ApplyTimeDisplay() {
  model_->SetTimeDisplay(display_);
  ScheduleGraphics();
  emit timeSettingsChanged(display_.TimeMode(), display_.ManualOffset());
}

void ReportWindow::SaveText() {
  RememberFolder(
      gui::SaveReportsAsText(this, *model_, Link().Session().ControllerId(), gui::ReportStartFolder(reportFolder_)));
}

void ReportWindow::SaveDispatch() {
  RememberFolder(gui::SaveReportsForDispatch(this, *model_, Link().Session().ControllerId(),
                                             gui::ReportStartFolder(reportFolder_)));
}

void ReportWindow::Export(ViewerExportFormat format) {
  RememberFolder(gui::ExportReports(this, format, *model_, Link().Session().ControllerId(),
                                    gui::ReportStartFolder(reportFolder_)));
}

void ReportWindow::RememberFolder(const QString& savedFile) {
  if (savedFile.isEmpty()) return;
  const QString folder = QFileInfo(savedFile).absolutePath();
  if (folder == reportFolder_) return;
  reportFolder_ = folder;
  emit reportFolderChanged(folder);
}

// ----------------------------------------------------------- track and chart

void ReportWindow::OnCurrentRowChanged() {
  const QModelIndex current = list_->currentIndex();
  std::optional<ReportTable::Id> id;
  if (current.isValid() && size_t(current.row()) < model_->Table().Size())
    id = model_->Table().RowId(size_t(current.row()));
  track_->SetSelected(id);
  chart_->SetSelected(id);
}

void ReportWindow::OnTrackClicked(ReportTable::Id id) {
  const auto row = model_->Table().RowOf(id);
  if (!row) return;
  list_->selectRow(int(*row));
  list_->scrollTo(model_->index(int(*row), 0), QAbstractItemView::PositionAtCenter);
}

void ReportWindow::ScheduleGraphics() {
  if (!graphicsTimer_->isActive()) graphicsTimer_->start();
}

void ReportWindow::UpdateGraphics() {
  track_->Refresh();
  chart_->Update(model_->Table(), display_);
  track_->SetTimeSpan(chart_->SpanText());
  list_->setAccessibleDescription(tr("Отчетов: %1").arg(model_->rowCount()));
  OnCurrentRowChanged();
}
