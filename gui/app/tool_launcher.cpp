/*
 * Creates the tool windows, hands them their settings and writes back what they change. Most Open
 * methods follow one path: build the dialog, fill it from the settings store, connect the handlers
 * that save, then pass it to Show. Show takes ownership, refuses a second tool and holds the poll
 * pause until the dialog finishes. Since dialogs open without blocking, results are collected in
 * handlers of their signals and not after Show returns. The exchange log goes its own way, outside
 * Show.
 */
#include "app/tool_launcher.h"

#include "app/settings_store.h"
#include "app/voice_tests.h"
#include "calibration/calibration_dialog.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "firmware/firmware_update_dialog.h"
#include "link/link_service.h"
#include "maps/map_setup.h"
#include "reports/report_window.h"
#include "support/exchange_log_window.h"
#ifdef ORVANTA_PROVISIONING
#include "provisioning/provisioning_window.h"
#endif
#ifdef ORVANTA_COMMISSIONING
#include "commissioning/commissioning_window.h"
#endif
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/support_bundle_dialog.h"
#endif

namespace orvanta::gui {

ToolLauncher::ToolLauncher(LinkService& link, SettingsStore& settings, VoiceTests& voice, QWidget* window)
    : QObject(window), link_(link), settings_(settings), voice_(voice), window_(window) {}

// The log window has no parent that would delete it. If it was closed before, the QPointer is null
// and the delete does nothing.
ToolLauncher::~ToolLauncher() { delete exchangeLog_; }

// Owns `dialog` from the call on. When it returns false the dialog is already deleted, so the
// caller must not touch the pointer again.
bool ToolLauncher::Show(QDialog* dialog, bool pausesPoll) {
  if (open_) {
    delete dialog;
    return false;
  }
  open_ = dialog;
  // The keep-alive poll rests while a tool window talks to the controller.
  if (pausesPoll) pollPause_ = link_.PausePoll();
  // Slots run in the order of connection, so the handlers the Open methods connected earlier read
  // the dialog first. deleteLater keeps it alive until the signal has been delivered; open_
  // becomes null when the deletion takes place. Without a pause, reset() has no effect.
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    pollPause_.reset();
    dialog->deleteLater();
    emit toolOpenChanged(false);
  });
  emit toolOpenChanged(true);
  dialog->open();
  return true;
}

// The callback stores the answer about online maps, true as kOn and false as kOff, and saves it at
// once rather than at the window's close.
MapSetup ToolLauncher::Map() {
  return MapSetupFor(settings_.Values(), settings_.DataDirectory(), [this](bool keepOnline) {
    settings_.Values().map.online = keepOnline ? maps::OnlineMapsAnswer::kOn : maps::OnlineMapsAnswer::kOff;
    settings_.Save();
  });
}

void ToolLauncher::SetExtendedMode(bool on) {
  // The pointer is null unless a diagnostics window exists, so the call can come at any time.
  if (diagnostics_) diagnostics_->SetExtendedMode(on);
}

void ToolLauncher::OpenDiagnostics(bool extendedMode, int voiceVolume) {
  ProgramSettings& values = settings_.Values();
  auto* dialog = new DiagnosticsWindow(link_, extendedMode, voiceVolume, values.stopGprsMode, window_);
  dialog->SetTimeSettings(values.timeParam, values.timeBias);
  dialog->SetLastPhone(QString::fromStdString(values.lastPhone));
  dialog->SetMap(Map());
  // Time settings are saved as they change, while the phone number is read from the window once,
  // when it finishes. The report window uses the same two time values, so a change made in one
  // shows up in the other when it is next opened.
  connect(dialog, &DiagnosticsWindow::timeSettingsChanged, this, [this](int timeParam, std::optional<TimeOfDay> timeBias) {
    settings_.Values().timeParam = timeParam;
    settings_.Values().timeBias = timeBias;
    settings_.Save();
  });
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    settings_.Values().lastPhone = dialog->Phone().toStdString();
    settings_.Save();
  });
  // Remembered just when Show accepted the dialog; otherwise the pointer already dangles and must
  // not reach the QPointer.
  if (Show(dialog)) diagnostics_ = dialog;
}

void ToolLauncher::OpenReportViewer() {
  auto* dialog = new ReportWindow(link_, window_);
  dialog->SetTimeSettings(settings_.Values().timeParam, settings_.Values().timeBias);
  dialog->SetReportFolder(QString::fromStdString(settings_.Values().reportFolder));
  dialog->SetMap(Map());
  connect(dialog, &ReportWindow::reportFolderChanged, this, [this](const QString& folder) {
    settings_.Values().reportFolder = folder.toStdString();
    settings_.Save();
  });
  connect(dialog, &ReportWindow::timeSettingsChanged, this, [this](int timeParam, std::optional<TimeOfDay> timeBias) {
    settings_.Values().timeParam = timeParam;
    settings_.Values().timeBias = timeBias;
    settings_.Save();
  });
  connect(dialog, &QDialog::finished, this, [this] { settings_.Save(); });
  Show(dialog);
}

void ToolLauncher::OpenFirmwareUpdate() {
  auto* dialog = new FirmwareUpdateDialog(link_, QString::fromStdString(settings_.Values().updFilePath), window_);
  dialog->SetStopGprsMode(settings_.Values().stopGprsMode);
  // finished comes for accepted and rejected dialogs alike, so the file path is kept even if the
  // user cancels.
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    settings_.Values().updFilePath = dialog->UpdFilePath().toStdString();
    settings_.Save();
  });
  Show(dialog);
}

void ToolLauncher::OpenCalibration() { Show(new CalibrationDialog(link_, settings_.DataDirectory(), window_)); }

void ToolLauncher::OpenSoundTest() {
  auto* dialog = new AudioTestDialog(window_);
  // The requests go straight to voice_, which outlives the dialog here as a reference held by the
  // launcher; the dialog itself gets no link.
  connect(dialog, &AudioTestDialog::melodyTestRequested, &voice_, &VoiceTests::PlayMelody);
  connect(dialog, &AudioTestDialog::testCallRequested, &voice_, &VoiceTests::TestCall);
  // Its tests are exchanges of their own: the poll goes on between them.
  Show(dialog, false);
}

// Does nothing in a build without the provisioning window; callers need no condition of their own.
void ToolLauncher::OpenProvisioning() {
#ifdef ORVANTA_PROVISIONING
  Show(new ProvisioningWindow(link_, settings_.DataDirectory(), window_));
#endif
}

void ToolLauncher::OpenCommissioning() {
#ifdef ORVANTA_COMMISSIONING
  auto* dialog = new CommissioningWindow(link_, settings_.DataDirectory(), window_);
  dialog->SetMap(Map());
  Show(dialog);
#endif
}

// WA_DeleteOnClose destroys the window when it is closed, which clears the QPointer, so the next
// call makes a new one. While it exists, the same window is brought to the front. Having no
// parent, it needs its icon set by hand.
void ToolLauncher::OpenExchangeLog() {
  if (!exchangeLog_) {
    exchangeLog_ = new ExchangeLogWindow(link_);
    exchangeLog_->setAttribute(Qt::WA_DeleteOnClose);
    exchangeLog_->setWindowIcon(window_->windowIcon());
  }
  exchangeLog_->show();
  exchangeLog_->raise();
  exchangeLog_->activateWindow();
}

void ToolLauncher::SaveSupportBundle([[maybe_unused]] const std::string& port) {
#ifdef ORVANTA_SUPPORT_BUNDLE
  // Show would refuse a second tool anyway, but only after the user had chosen a file for nothing.
  // An empty path means that the choice was cancelled, and no bundle is started.
  if (ToolOpen()) return;
  const QString path = SupportBundleDialog::ChoosePath(window_);
  if (!path.isEmpty()) Show(new SupportBundleDialog(link_, path, port, window_));
#endif
}

}  // namespace orvanta::gui
