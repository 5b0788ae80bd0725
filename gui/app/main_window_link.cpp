// The main window's exchanges with the controller: the keep-alive poll, the
// start-up connection, read and write, the settings dialog's port change,
// and the link's notices in the status bar.
#include <QPushButton>
#include <thread>

#include "app/com_dlg.h"
#include "app/gui_link_observer.h"
#include "app/main_window.h"
#include "app/port_failure.h"
#include "app/shell_texts.h"
#include "app/start_dialog.h"
#include "config/tab1_main.h"
#include "config/tab3_gsmgprs.h"
#include "config/tab5_sound.h"
#include "controller/operations.h"
#include "shell/poll_link_state.h"
#include "shell/port_naming.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;
using orvanta::MessageIcon;
using orvanta::gui::CWorkerThread;

namespace {
constexpr int kPollIntervalMs = 750;
constexpr uint8_t kVoiceReadyBit = 0x08;  // gsmFlags2 bit 3: the modem can place calls
}  // namespace

// ------------------------------------------------------------- exchanges

int COrvantaRSetupDlg::RunExchange(const std::function<int()>& job) {
  // Each exchange gets a worker of its own, so an exchange started from a
  // notice delivered while another one waits cannot disturb that wait. The
  // engine's lock keeps their transactions apart.
  CWorkerThread worker;
  int result = 0;
  ++exchangesRunning_;
  worker.Start([&](CWorkerThread&) { result = job(); });
  worker.Wait();
  --exchangesRunning_;
  return result;
}

void COrvantaRSetupDlg::PausePoll() {
  ++pauseDepth_;
  ++pollGeneration_;  // results the stopped poll left queued are stale
  poll_.StopAndWait();
}

void COrvantaRSetupDlg::ResumePoll() {
  if (pauseDepth_ > 0) --pauseDepth_;
  if (pauseDepth_ > 0 || closing_ || poll_.IsRunning()) return;
  const int generation = ++pollGeneration_;
  poll_.Start([this, generation](CWorkerThread& self) { PollLoop(self, generation); });
}

void COrvantaRSetupDlg::PollLoop(CWorkerThread& self, int generation) {
  orvanta::CPollLinkTracker tracker;
  do {
    // A port that was plugged in a moment ago is left to settle before the
    // poll reopens it.
    if (!port_->IsOpen() && settle_.Remaining(portName_).count() > 0) continue;
    OVDRV_Status_t status{};
    const int r = ReadStatus(*port_, &status);
    const bool linkReady = r > 0 && (status.gsmFlags2 & kVoiceReadyBit) != 0;
    const orvanta::PollTransition transition = tracker.Apply(r);
    if (transition == orvanta::PollTransition::kLinkUp && stopGprs_) SuspendGprs(*port_);
    QMetaObject::invokeMethod(
        this, [this, generation, linkReady, transition] { OnPollResult(generation, linkReady, int(transition)); },
        Qt::QueuedConnection);
  } while (!self.WaitForStop(kPollIntervalMs));
}

void COrvantaRSetupDlg::OnPollResult(int generation, bool linkReady, int transition) {
  if (generation != pollGeneration_) return;
  voice_->SetLinkReady(linkReady);
  switch (orvanta::PollTransition(transition)) {
    case orvanta::PollTransition::kLinkLost:
      linkUp_ = false;
      SetControllerControls(false);
      break;
    case orvanta::PollTransition::kLinkUp:
      linkUp_ = true;
      SetControllerControls(true);
      break;
    case orvanta::PollTransition::kNone:
      break;
  }
}

void COrvantaRSetupDlg::SetControllerControls(bool enabled) {
  readButton_->setEnabled(enabled);
  writeButton_->setEnabled(enabled);
  general_->SetPasswordButtonEnabled(enabled);
  general_->SetChangeIdButtonEnabled(enabled);
}

// ------------------------------------------------------- read and write

int COrvantaRSetupDlg::ReadOperation() {
  PausePoll();
  linkUp_ = false;
  SetControllerControls(false);
  OVDRV_DevCfg_t config{};
  const int r = RunExchange([&] { return ReadConfiguration(*port_, &config, true); });
  // A failed read leaves the buttons to the poll, which finds out whether
  // the port can be used.
  if (r > 0) AfterRead(config);
  ResumePoll();
  return r;
}

void COrvantaRSetupDlg::AfterRead(const OVDRV_DevCfg_t& config) {
  if (stopGprs_) RunExchange([this] { return SuspendGprs(*port_); });
  currentConfig_ = config;
  LoadPages(currentConfig_);
  SetControllerState();
  linkUp_ = true;
  SetControllerControls(true);
}

bool COrvantaRSetupDlg::WriteOperation() {
  PausePoll();
  OVDRV_DevCfg_t config = currentConfig_;
  const int errors = StorePagesForWrite(&config);
  bool written = false;
  if (errors != 0) {
    orvanta::gui::ShowMessage(this, MessageIcon::kNone, Q(kStoreFailedCode).arg(errors));
  } else {
    currentConfig_ = config;
    const bool readEnabled = readButton_->isEnabled();
    const bool writeEnabled = writeButton_->isEnabled();
    readButton_->setEnabled(false);
    writeButton_->setEnabled(false);
    written = RunExchange([&] { return WriteConfiguration(*port_, config); }) > 0;
    readButton_->setEnabled(readEnabled);
    writeButton_->setEnabled(writeEnabled);
    ShowText(MessageIcon::kNone, written ? kWriteDone : kWriteNoLink);
    // Only what the controller took counts as its configuration; a failed
    // write keeps the selection, the pages and the unsaved-changes mark.
    if (written) SetControllerState();
  }
  ResumePoll();
  return written;
}

// ------------------------------------------------- start-up connection

void COrvantaRSetupDlg::StartupConnect() {
  const int r = ReadOperation();
  if (r == OVDRV_NO_REPLY || r == OVDRV_WRITE_FAILED) {
    CStartDialog dialog(*port_, portName_, &settle_, portMonitor_, this);
    connect(&dialog, &CStartDialog::PortOpened, this,
            [this](const QString& name, bool open) {
              OnPortChosen(name.toStdString());
              UM_PORT_STATE(open);
            });
    if (dialog.exec() == QDialog::Accepted) {
      PausePoll();
      AfterRead(dialog.Configuration());
      ResumePoll();
    }
  }
  ResumePoll();  // ends the pause the window started with
  emit StartupFinished();
}

void COrvantaRSetupDlg::OnPortChosen(const std::string& portName) {
  portName_ = portName;
  orvanta::SetPortName(settings_, portName);
}

bool COrvantaRSetupDlg::OpenPortOnWorker(const std::string& portName) {
  return RunExchange([&] {
           const auto wait = settle_.Remaining(portName);
           if (wait.count() > 0) std::this_thread::sleep_for(wait);
           auto hold = port_->Lock();
           return port_->Open(portName);
         }) == 1;
}

void COrvantaRSetupDlg::OpenSettingsDialog() {
  CCom dialog(extendedMode_, portMonitor_, this);
  dialog.SetPort(portName_);
  dialog.SetStopGprs(settings_.stopGprsMode);
  if (dialog.exec() != QDialog::Accepted) return;

  if (dialog.StopGprs() != settings_.stopGprsMode) {
    settings_.stopGprsMode = dialog.StopGprs();
    stopGprs_ = settings_.stopGprsMode;
    if (settings_.stopGprsMode) RunExchange([this] { return SuspendGprs(*port_); });
  }
  gprs_->ShowGprsWarning(settings_.stopGprsMode);

  const std::string chosen = dialog.Port().empty() ? portName_ : dialog.Port();
  // The port changes with the poll stopped: no exchange may use it meanwhile.
  PausePoll();
  OnPortChosen(chosen);
  if (OpenPortOnWorker(chosen)) {
    UM_PORT_STATE(true);
    ReadOperation();
  } else {
    UM_PORT_STATE(false);
    orvanta::gui::ShowMessage(this, MessageIcon::kError,
                              Q(kPortOpenFailed) + QLatin1Char('\n') + orvanta::gui::PortFailureText(chosen));
  }
  ResumePoll();
  WriteSettings();
}

// ------------------------------------------------------- link notices

void COrvantaRSetupDlg::UM_PORT_STATE(bool open) {
  ShowPortState(open);
  // Keeps the port. A port that stays unusable is reported at every retry,
  // several times a second: the file is rewritten only when it changes.
  WriteSettings(true);
}

void COrvantaRSetupDlg::ShowPortState(bool open) {
  const QString text = QString::fromStdString(orvanta::PortDisplayName(portName_)) + Q(open ? kPortOk : kPortError);
  status_->SetText(1, text);
  status_->SetText(2, text);
  const QString reason = open ? QString() : orvanta::gui::PortFailureText(portName_);
  status_->SetToolTip(1, reason);
  status_->SetToolTip(2, reason);
  status_->SetText(0, Q(kNoLink));
  status_->SetIcon(0, StatusIcon::kNone);
}

void COrvantaRSetupDlg::UM_EXCHANGE_STATE(int state) {
  switch (state) {
    case 0: status_->SetIcon(1, StatusIcon::kExchangeGrey); break;
    case 1: status_->SetIcon(1, StatusIcon::kExchangeGreen); break;
    case 2: status_->SetIcon(1, StatusIcon::kExchangeRed); break;
    default: break;
  }
}

void COrvantaRSetupDlg::UM_IDENTITY(int state, QString identityLine) {
  if (state == 1) {
    status_->SetText(0, identityLine);
    status_->SetIcon(0, passwordSet_ ? StatusIcon::kPadlock : StatusIcon::kNone);
  } else if (state == 2) {
    status_->SetText(0, Q(kAuthorizationError));
    passwordSet_ = true;
    status_->SetIcon(0, StatusIcon::kPadlock);
  }
}

void COrvantaRSetupDlg::RestoreLinkObserver() { port_->SetObserver(observer_); }
