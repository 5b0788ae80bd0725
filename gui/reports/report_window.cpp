/*
 * Builds the report viewer and connects its controls to the list, the track, the chart and the
 * save functions. Reports enter the model, whose reportsChanged signal starts a short timer, and
 * UpdateGraphics then redraws the track and the chart together. The views refer to a report by its
 * table id, because sorting moves rows: the list's current row marks the report in both pictures,
 * and a click on the track selects the row, which marks it in turn. Successful saves update the
 * folder the next dialog starts in.
 */
#include "reports/report_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "link/link_service.h"
#include "reports/report_list_model.h"
#include "reports/report_list_shape.h"
#include "reports/report_progress_dialog.h"
#include "reports/report_saving.h"
#include "reports/speed_chart.h"
#include "reports/time_display_picker.h"
#include "reports/track_view.h"
#include "widgets/buddy_label.h"
#include "widgets/filtered_edit.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {

ReportWindow::ReportWindow(LinkService& link, QWidget* parent)
    : ToolWindow(link, parent),
      model_(new ReportListModel(this)),
      turnTimer_(new QTimer(this)),
      graphicsTimer_(new QTimer(this)) {
  setWindowTitle(tr("Просмотр отчетов"));
  setObjectName(QStringLiteral("reportDialog"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  // Shared, because jobs on the exchange thread use the worker too and one may still be under way
  // when the window goes.
  worker_ = std::make_shared<ReportWorker>(link.Session(), WorkerEvents());

  // The order matters: SetUpList works on the list and the track made by BuildLayout, and
  // SetTimeSettings below needs the time picker.
  BuildLayout();
  SetUpList();
  // Single shot, since the end of each turn starts the timer again: a slow exchange delays the
  // next turn instead of letting turns pile up.
  turnTimer_->setSingleShot(true);
  turnTimer_->setInterval(kTurnMs);
  connect(turnTimer_, &QTimer::timeout, this, &ReportWindow::RunTurn);
  // The track and the chart follow the list, at most a few times a second.
  graphicsTimer_->setSingleShot(true);
  // Ten blocks arriving within 200 ms thus cost one redraw, not ten.
  graphicsTimer_->setInterval(200);
  connect(graphicsTimer_, &QTimer::timeout, this, &ReportWindow::UpdateGraphics);
  connect(model_, &ReportListModel::reportsChanged, this, &ReportWindow::ScheduleGraphics);
  // Gives the picker and the model the same display from the start, until the opener passes the
  // stored settings.
  SetTimeSettings(2, TimeOfDay{});
}

// The tool window's close handshake stops the jobs; their handoff is
// detached before anything here goes.
ReportWindow::~ReportWindow() = default;

void ReportWindow::BuildLayout() {
  list_ = new QTableView(this);
  list_->setObjectName(QStringLiteral("reportList"));
  list_->setAccessibleName(tr("Отчеты"));
  // Only a starting value; UpdateGraphics renews the count as reports arrive.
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
  // Neither the list nor the pictures can be dragged down to nothing.
  split->setChildrenCollapsible(false);

  // "Обновить информацию": which reports to load.
  auto* update = new QGroupBox(tr("Обновить информацию"), this);
  newButton_ = new QPushButton(tr("Отобразить &новые отчеты"), update);
  newButton_->setObjectName(QStringLiteral("newReportsButton"));
  lastButton_ = new QPushButton(tr("Отобразить &последние"), update);
  lastButton_->setObjectName(QStringLiteral("lastReportsButton"));
  auto* count = new FilteredEdit(update);
  // With digits only and five at most, the text is empty or a number from 0 to 99999.
  // StartDownload reads it for the last reports and opens no progress window when it counts as
  // zero.
  count->SetAllowedCharacters(QStringLiteral("0123456789"));
  count->setMaxLength(5);
  count->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  countEdit_ = count;
  countEdit_->setObjectName(QStringLiteral("countEdit"));
  countEdit_->setAccessibleName(tr("Сколько последних отчетов отобразить"));
  realTime_ = new QCheckBox(tr("Отображать отчеты в &реальном времени"), update);
  realTime_->setObjectName(QStringLiteral("realTimeCheck"));
  auto* updateLayout = new QGridLayout(update);
  updateLayout->addWidget(newButton_, 0, 0);
  updateLayout->addWidget(lastButton_, 0, 1);
  updateLayout->addWidget(countEdit_, 0, 2);
  updateLayout->addWidget(BuddyLabel(tr("отчетов"), countEdit_), 0, 3);
  updateLayout->addWidget(realTime_, 1, 0, 1, 4);

  // The time display.
  timePicker_ = new TimeDisplayPicker(this);

  saveText_ = new QPushButton(tr("Сохранить в &текстовый файл"), this);
  saveText_->setObjectName(QStringLiteral("saveTextButton"));
  saveDispatch_ = new QPushButton(tr("Сохранить в формате &Kelmarc"), this);
  saveDispatch_->setObjectName(QStringLiteral("saveDispatchButton"));
  exportGpx_ = new QPushButton(tr("Экспорт трека (&GPX)..."), this);
  exportGpx_->setObjectName(QStringLiteral("exportGpxButton"));
  exportCsv_ = new QPushButton(tr("Экспорт таблицы (&CSV)..."), this);
  exportCsv_->setObjectName(QStringLiteral("exportCsvButton"));
  saveImage_ = new QPushButton(tr("Сохранить &изображение..."), this);
  saveImage_->setObjectName(QStringLiteral("saveImageButton"));
  auto* saveBox = new QVBoxLayout;
  saveBox->addWidget(saveText_);
  saveBox->addWidget(saveDispatch_);
  saveBox->addWidget(exportGpx_);
  saveBox->addWidget(exportCsv_);
  saveBox->addWidget(saveImage_);
  saveBox->addStretch();

  closeButton_ = new QPushButton(tr("Закрыть"), this);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  // Enter presses this button unless the focused widget takes the key, as the list does for its
  // own use.
  closeButton_->setDefault(true);
  auto* closeBox = new QVBoxLayout;
  closeBox->addStretch();
  closeBox->addWidget(closeButton_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(update);
  controls->addSpacing(12);
  controls->addWidget(timePicker_);
  controls->addSpacing(12);
  controls->addLayout(saveBox);
  controls->addStretch();
  controls->addLayout(closeBox);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(controls);
  resize(1180, 760);

  // Both loads go through StartDownload, which first stops the request under way, so a second
  // click replaces the earlier load.
  connect(newButton_, &QPushButton::clicked, this, [this] { StartDownload(kRequestNew); });
  connect(lastButton_, &QPushButton::clicked, this, [this] { StartDownload(kRequestLast); });
  connect(realTime_, &QCheckBox::toggled, this, &ReportWindow::OnRealTimeToggled);
  connect(timePicker_, &TimeDisplayPicker::displayChanged, this, &ReportWindow::ApplyTimeDisplay);
  connect(saveText_, &QPushButton::clicked, this, &ReportWindow::SaveText);
  connect(saveDispatch_, &QPushButton::clicked, this, &ReportWindow::SaveDispatch);
  connect(exportGpx_, &QPushButton::clicked, this, [this] { Export(ViewerExportFormat::kGpx); });
  connect(exportCsv_, &QPushButton::clicked, this, [this] { Export(ViewerExportFormat::kCsv); });
  connect(saveImage_, &QPushButton::clicked, this, &ReportWindow::SaveImage);
  // "Закрыть" closes the window as Escape and the close box do.
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(track_, &TrackView::reportClicked, this, &ReportWindow::OnTrackClicked);
}

void ReportWindow::SetUpList() {
  // setModel gives the view a new selection model, so the currentRowChanged connection below must
  // come after it.
  list_->setModel(model_);
  // Enter marks the current report on the track and the chart, as a click
  // on its row does; the arrows move as in any table.
  TableKeys::Install(
      list_, [this] { list_->selectRow(list_->currentIndex().row()); }, nullptr);
  ShapeReportList(list_);
  connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportWindow::OnColumnClicked);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ReportWindow::OnCurrentRowChanged);
  // The table is handed over once, by address; later redraws only call Refresh, whereas the chart
  // is given the table each time.
  track_->SetTable(&model_->Table());
}

// The display is set in the picker and read back from it, so that the controls and the list agree.
// A missing offset counts as a default TimeOfDay.
void ReportWindow::SetTimeSettings(int timeParam, const std::optional<TimeOfDay>& timeBias) {
  timePicker_->SetDisplay(ReportTimeDisplay(timeParam, timeBias.value_or(TimeOfDay{})));
  model_->SetTimeDisplay(timePicker_->Display());
}

void ReportWindow::SetMap(const MapSetup& setup) { track_->SetMap(setup); }

void ReportWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown again after being hidden. The flag is set before the choice runs, so
  // that even a nested show event would not repeat it.
  if (!opened_) {
    opened_ = true;
    // The time display's choice runs once as the window opens (the opener
    // gets the settings).
    timePicker_->ChooseShownMode();
  }
}

// ----------------------------------------------------------- buttons

void ReportWindow::OnRealTimeToggled(bool checked) {
  // The load buttons are locked while following, since either would end it by starting another
  // request.
  newButton_->setEnabled(!checked);
  lastButton_->setEnabled(!checked);
  countEdit_->setEnabled(!checked);
  track_->SetFollowNewest(checked);
  // Following begins with a download, whose end starts the turns. Unchecking changes the request's
  // serial number, so a turn still under way cannot start the timer again when it ends.
  if (checked)
    StartDownload(kRequestStartFollow);
  else
    StopRequest();
}

void ReportWindow::OnColumnClicked(int column) {
  // The new order depends on the present one as well as on the column. The header's arrow is then
  // set from the result, so that it shows how the model is sorted.
  const ReportOrder order = ClickedOrder(model_->Table().Order(), column);
  model_->Sort(order);
  list_->horizontalHeader()->setSortIndicator(column, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // Sorting can carry the current report out of view, so its index is read after the sort.
  if (list_->currentIndex().isValid()) list_->scrollTo(list_->currentIndex());
}

void ReportWindow::ApplyTimeDisplay() {
  const ReportTimeDisplay& display = timePicker_->Display();
  model_->SetTimeDisplay(display);
  // The times on the chart's axis move with the display even though no report has changed, so the
  // redraw is asked for here.
  ScheduleGraphics();
  emit timeSettingsChanged(display.TimeMode(), display.ManualOffset());
}

void ReportWindow::SaveText() {
  // An empty result, from a cancelled or failed save, leaves the remembered folder as it was.
  RememberFolder(SaveReportsAsText(this, *model_, Link().Session().ControllerId(), ReportStartFolder(reportFolder_)));
}

void ReportWindow::SaveDispatch() {
  RememberFolder(SaveReportsForDispatch(this, *model_, Link().Session().ControllerId(),
                                        ReportStartFolder(reportFolder_)));
}

void ReportWindow::Export(ViewerExportFormat format) {
  RememberFolder(ExportReports(this, format, *model_, Link().Session().ControllerId(),
                               ReportStartFolder(reportFolder_)));
}

void ReportWindow::SaveImage() {
  RememberFolder(SaveTrackImage(this, *track_, Link().Session().ControllerId(), ReportStartFolder(reportFolder_)));
}

void ReportWindow::RememberFolder(const QString& savedFile) {
  if (savedFile.isEmpty()) return;
  const QString folder = QFileInfo(savedFile).absolutePath();
  // With "/a" remembered, saving "/a/r.txt" emits nothing, while "/b/r.txt" stores and announces
  // "/b".
  if (folder == reportFolder_) return;
  reportFolder_ = folder;
  emit reportFolderChanged(folder);
}

// ----------------------------------------------------------- track and chart

void ReportWindow::OnCurrentRowChanged() {
  const QModelIndex current = list_->currentIndex();
  std::optional<ReportTable::Id> id;
  // A row past the end of the table counts as none. The id then stays empty, which clears the mark
  // in both pictures.
  if (current.isValid() && size_t(current.row()) < model_->Table().Size())
    id = model_->Table().RowId(size_t(current.row()));
  track_->SetSelected(id);
  chart_->SetSelected(id);
}

void ReportWindow::OnTrackClicked(ReportTable::Id id) {
  const auto row = model_->Table().RowOf(id);
  // The picture lags behind the list, so a clicked report may no longer have a row.
  if (!row) return;
  // This also makes the row current, and OnCurrentRowChanged then marks the report; nothing needs
  // marking here.
  list_->selectRow(int(*row));
  list_->scrollTo(model_->index(int(*row), 0), QAbstractItemView::PositionAtCenter);
}

void ReportWindow::ScheduleGraphics() {
  // Restarting a running timer would begin its interval anew, and a steady stream of reports could
  // put off the redraw for as long as it lasts.
  if (!graphicsTimer_->isActive()) graphicsTimer_->start();
}

void ReportWindow::UpdateGraphics() {
  track_->Refresh();
  chart_->Update(model_->Table(), timePicker_->Display());
  // The span belongs to the points Update has just set, so it is read afterwards.
  track_->SetTimeSpan(chart_->SpanText());
  list_->setAccessibleDescription(tr("Отчетов: %1").arg(model_->rowCount()));
  // Update empties the chart's selection mark; this puts it back from the list's current row.
  OnCurrentRowChanged();
}

}  // namespace orvanta::gui
