#include "diagnostics/diagnostics_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <ctime>

#include "diagnostics/diagnostics_charts.h"
#include "diagnostics/diagnostics_panel.h"
#include "diagnostics/position_map.h"
#include "diagnostics/status_json.h"
#include "fileio/atomic_file.h"
#include "link/gui_request.h"
#include "widgets/filtered_edit.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace orvanta::diagnostics;

namespace {
QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

// The phone field loses the focus: one "+" at most, and only in front.
class CallNumberCheck : public FieldCheck {
 public:
  // Rewrites the text through the reference, with the same normalisation that Phone() applies when
  // the number is read.
  QString Check(QString& text) override {
    text = U(NormalizeCallNumber(text.toStdString()));
    return {};
  }
};
}  // namespace

DiagnosticsWindow::DiagnosticsWindow(LinkService& link, bool extendedMode, int voiceVolume, bool stopGprs, QWidget* parent)
    : ToolWindow(link, parent),
      extendedMode_(extendedMode),
      voiceVolume_(voiceVolume),
      stopGprs_(stopGprs),
      requests_(std::make_shared<ServiceRequests>()),
      questions_(std::make_shared<GuiRequests>()),
      panel_(new DiagnosticsPanel),
      charts_(new DiagnosticsCharts),
      map_(new PositionMap),
      phoneCheck_(std::make_unique<CallNumberCheck>()) {
  setObjectName(QStringLiteral("CTestDlg"));
  setWindowTitle(CoreText(kNoLinkTitle));

  chartsButton_ = new QPushButton(tr("&Графики"));
  chartsButton_->setObjectName(QStringLiteral("chartsButton"));
  chartsButton_->setCheckable(true);
  auto* mapButton = new QPushButton(tr("&Карта"));
  mapButton->setObjectName(QStringLiteral("mapButton"));
  mapButton->setCheckable(true);
  auto* save = new QPushButton(tr("&Сохранить диагностику..."));
  save->setObjectName(QStringLiteral("saveDiagnostics"));
  auto* close = new QPushButton(tr("Закрыть"));
  close->setObjectName(QStringLiteral("close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chartsButton_);
  buttons->addWidget(mapButton);
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addWidget(charts_);
  layout->addWidget(map_);
  layout->addLayout(buttons);
  charts_->hide();
  map_->hide();

  // Enter in the phone field must not close the window.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  panel_->phone->check = phoneCheck_.get();
  panel_->SetExtendedMode(extendedMode_);

  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &DiagnosticsWindow::OnSaveDiagnostics);
  connect(chartsButton_, &QPushButton::toggled, this, [this](bool on) {
    charts_->setVisible(on);
    UpdateCharts();
    adjustSize();
  });
  connect(mapButton, &QPushButton::toggled, this, [this](bool on) {
    map_->setVisible(on);
    adjustSize();
  });
  connect(panel_->resetCounter, &QPushButton::clicked, this, &DiagnosticsWindow::OnResetCounter);
  connect(panel_->deleteReports, &QPushButton::clicked, this, &DiagnosticsWindow::OnDeleteReports);
  connect(panel_->batteryOff, &QPushButton::clicked, this, &DiagnosticsWindow::OnBatteryOff);
  connect(panel_->viewReports, &QPushButton::clicked, this, &DiagnosticsWindow::OnViewReports);
  connect(panel_->call, &QPushButton::clicked, this, &DiagnosticsWindow::OnCall);
  connect(panel_->play, &QPushButton::clicked, this, &DiagnosticsWindow::OnPlay);
  for (int i = 0; i < int(panel_->statsReset.size()); ++i)
    connect(panel_->statsReset[size_t(i)], &QPushButton::clicked, this, [this, i] { OnStatsReset(i); });
  for (int k = 0; k < 5; ++k)
    connect(panel_->outputs[size_t(k)], &QCheckBox::toggled, this,
            [this, k](bool on) { requests_->SetWantedOutput(k + 1, on); });
}

DiagnosticsWindow::~DiagnosticsWindow() {
  questions_->Shutdown();
  // The phone field outlives its check object while the window's children go.
  panel_->phone->check = nullptr;
}

void DiagnosticsWindow::SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias) {
  timeParam_ = timeParam;
  timeBias_ = timeBias;
}

// The number is stored as given; it is normalised when Phone() or TakeAudioFields reads the field.
void DiagnosticsWindow::SetLastPhone(const QString& phone) {
  callNumber_ = phone.toStdString();
  panel_->phone->setText(phone);
}

void DiagnosticsWindow::SetMap(const MapSetup& setup) {
  mapSetup_ = setup;
  map_->SetMap(setup);
}

QString DiagnosticsWindow::Phone() const { return U(NormalizeCallNumber(panel_->phone->text().toStdString())); }

void DiagnosticsWindow::SetExtendedMode(bool on) {
  extendedMode_ = on;
  panel_->SetExtendedMode(on);  // the title follows with the next status
}

int DiagnosticsWindow::ControllerId() { return Link().Session().ControllerId(); }

// The history is kept, so the charts still show the samples collected before the link was lost.
void DiagnosticsWindow::ShowNoLink() {
  setWindowTitle(CoreText(kNoLinkTitle));
  panel_->ShowNoLink();
  // A file saved now must not present old values as current.
  lastStatus_.reset();
  lastStats_.reset();
}

// The copy is used for every later status and for the names of the chart series, so the
// configuration should arrive before the first status.
void DiagnosticsWindow::ShowInputConfig(const InputConfig& config) {
  config_ = config;
  panel_->ShowInputConfig(config);
}

void DiagnosticsWindow::ShowStatus(const ControllerStatus& status, std::optional<uint8_t> syncedOutputs) {
  lastStatus_ = status;
  setWindowTitle(CoreText(DiagnosticsTitle(ControllerId(), extendedMode_)));
  if (syncedOutputs) panel_->SetOutputs(*syncedOutputs);
  panel_->SetActionsEnabled(true);
  panel_->ShowStatus(ViewOfStatus(status, config_));
  history_.Add(SampleOf(status, double(opened_.elapsed()) / 1000.0));
  UpdateCharts();
  const bool placeable = status.navValid && maps::IsPlaceablePosition(status.latitude, status.longitude);
  map_->SetPosition(placeable ? std::optional(maps::LatLon{status.latitude, status.longitude}) : std::nullopt,
                    status.navFresh);
  // No navigation data: the no-link state, though the status itself came.
  if (!status.navValid) {
    setWindowTitle(CoreText(kNoLinkTitle));
    panel_->ShowNoLink();
  }
}

void DiagnosticsWindow::ShowStats(const ControllerStats& stats) {
  lastStats_ = stats;
  panel_->ShowStats(ViewOfStats(stats));
}

bool DiagnosticsWindow::AskBatteryOff(const QString& question) {
  return ShowMessage(this, MessageIcon::kWarning, question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Also called when the charts are switched on, which makes up for the updates skipped while they
// were hidden. With only fuelSensor[0] set, the names are "ДУЖ №1", "AN2" and "AN3".
void DiagnosticsWindow::UpdateCharts() {
  if (!charts_->isVisible()) return;
  std::array<QString, 3> names;
  for (int k = 0; k < 3; ++k)
    names[size_t(k)] = config_.fuelSensor[size_t(k)] ? tr("ДУЖ №%1").arg(k + 1) : QStringLiteral("AN%1").arg(k + 1);
  charts_->ShowHistory(history_, names);
}

// --- the service actions ---

namespace {
bool Confirm(QWidget* parent, const char* question) {
  return ShowMessage(parent, MessageIcon::kQuestion, CoreText(question), MessageButtons::YesNo) == MessageAnswer::Yes;
}
}  // namespace

void DiagnosticsWindow::OnResetCounter() {
  if (Confirm(this, kResetCounterQuestion)) requests_->RequestAction(ServiceAction::kResetCounter);
}

void DiagnosticsWindow::OnDeleteReports() {
  if (Confirm(this, kDeleteReportsQuestion)) requests_->RequestAction(ServiceAction::kDeleteReports);
}

// `button` is the index of the clicked button in statsReset and selects the entry with its
// question and bits, so it must lie between 0 and 6.
void DiagnosticsWindow::OnStatsReset(int button) {
  const StatsResetButton& b = kStatsResetButtons[button];
  if (Confirm(this, b.question)) requests_->AddStatsReset(b.bits);
}

void DiagnosticsWindow::OnBatteryOff() {
  // The question comes from the worker, which knows the supply voltage.
  requests_->RequestAction(ServiceAction::kBatteryOff);
}

// Writes the normalised number back into the field first, so the user sees the number that goes
// into the request. The melody is kept as an index from 0.
void DiagnosticsWindow::TakeAudioFields() {
  panel_->phone->setText(Phone());
  callNumber_ = panel_->phone->text().toStdString();
  melodyIndex_ = panel_->melody->currentIndex();
}

void DiagnosticsWindow::OnCall() {
  TakeAudioFields();
  // A number the request cannot carry is refused here, with the reason,
  // instead of failing turn after turn.
  if (const auto problem = CallNumberProblem(callNumber_)) {
    ShowMessage(this, MessageIcon::kWarning, CoreText(*problem));
    panel_->phone->setFocus();
    return;
  }
  requests_->RequestAction(ServiceAction::kTestCall, callNumber_, melodyIndex_);
}

void DiagnosticsWindow::OnPlay() {
  TakeAudioFields();
  requests_->RequestAction(ServiceAction::kMelody, callNumber_, melodyIndex_);
}

// --- saving ---

bool DiagnosticsWindow::SaveDiagnostics(const QString& path) {
  // Either of the two is enough for a file; the other is passed on as an empty optional.
  if (!lastStatus_ && !lastStats_) {
    ShowMessage(this, MessageIcon::kWarning, tr("Нет данных для сохранения: контроллер не ответил."));
    return false;
  }
  const std::string text =
      DiagnosticsSnapshotJson(IsoLocalTime(std::time(nullptr)), ControllerId(), lastStatus_, lastStats_).dump(2) +
      "\n";
  // The bytes point into `text` without a copy, so it must stay alive until the write has
  // returned.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // The path is passed as a filesystem path rather than a narrow string, which keeps non-ASCII
  // file names intact.
  if (orvanta::WriteFileAtomically(QFileInfo(path).filesystemFilePath(), {bytes, text.size()}) !=
      orvanta::WriteOutcome::kWritten) {
    ShowMessage(this, MessageIcon::kError, tr("Не удалось сохранить файл \"%1\".").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  return true;
}

void DiagnosticsWindow::OnSaveDiagnostics() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder may be unknown or not exist, in which case the dialog starts in the home
  // folder.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString suggested = QDir(folder).filePath(U(DiagnosticsFileName(ControllerId(), std::time(nullptr))));
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Сохранить диагностику"), suggested, tr("Диагностика (*.json)"));
  // An empty path means the dialog was cancelled. The result is not needed here because
  // SaveDiagnostics reports its own failures.
  if (!path.isEmpty()) SaveDiagnostics(path);
}

}  // namespace orvanta::gui
