// The tool windows the main window opens, its hot keys and extended mode.
#include <QKeyEvent>

#include "app/about_dlg.h"
#include "app/main_window.h"
#include "app/shell_texts.h"
#include "calibration/tarirovka_dlg.h"
#include "config/tab1_main.h"
#include "config/tab5_sound.h"
#include "diagnostics/sound_test_dlg.h"
#include "diagnostics/test_dlg.h"
#include "firmware/update_po_dlg.h"
#include "link/link_service.h"
#include "reports/report_dlg.h"
#include "widgets/cp1251_text.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;

namespace {
// The extended-mode key. Ctrl+Alt with a function key switches consoles on
// Linux, so it is Ctrl+Shift+F12.
bool IsExtendedModeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_F12 &&
         (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
             (Qt::ControlModifier | Qt::ShiftModifier);
}
// Runs `run` with a link service of its own over this window's port, which
// the window lets go of meanwhile: the windows that run their exchanges on a
// link service, until this window runs on one itself.
void RunOnOwnLink(CSerialPort& port, const std::string& portName, const QString& password, QWidget* parent,
                  const std::function<bool(std::string*)>& prompt,
                  const std::function<void(orvanta::gui::LinkService&)>& run) {
  orvanta::ControllerSession::Options options;
  options.password = orvanta::gui::ToCp1251(password).value_or(std::string());
  options.controllerId = uint16_t(port.DeviceId());
  auto session = std::make_unique<orvanta::ControllerSession>(std::move(options));
  port.Close();
  session->Open(portName);
  {
    orvanta::gui::LinkService link(std::move(session));
    link.SetMessagePresenter(
        [parent](orvanta::MessageIcon icon, const QString& text) { orvanta::gui::ShowMessage(parent, icon, text); });
    link.SetPasswordPrompt(prompt);
    run(link);
  }
  port.Reopen();
}
}  // namespace

// -------------------------------------------------------------- hot keys

bool COrvantaRSetupDlg::eventFilter(QObject* watched, QEvent* event) {
  // Seen for every window of the program, tool windows included, so the key
  // works while one of them is open. Taken at its first delivery, it is not
  // seen again as the key travels up to the parents.
  if (event->type() == QEvent::KeyPress && IsExtendedModeKey(static_cast<QKeyEvent*>(event)) &&
      watched->isWidgetType()) {
    ToggleExtendedMode();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void COrvantaRSetupDlg::OnHotKey(HotKey key) {
  if (toolDialogOpen_ || exchangesRunning_ > 0) return;
  switch (key) {
    case HotKey::kDiagnostics: OpenDiagnostics(); break;
    case HotKey::kFirmware:
      if (linkUp_) OpenFirmwareUpdate();
      break;
    case HotKey::kRead: ReadOperation(); break;
    case HotKey::kWrite:
      if (linkUp_) WriteOperation();
      break;
    case HotKey::kReports: OpenReportViewer(); break;
  }
}

void COrvantaRSetupDlg::ToggleExtendedMode() {
  extendedMode_ = !extendedMode_;
  setWindowTitle(Q(extendedMode_ ? kTitleExtended : kTitle));
  emit UM_EXTENDED_MODE(extendedMode_);
  general_->SetChangeIdButtonVisible(extendedMode_);
  voice_->SetExtendedMode(extendedMode_);
  status_->SetExtendedLayout(extendedMode_);
}

// --------------------------------------------------------- tool windows

void COrvantaRSetupDlg::RunToolDialog(const std::function<void()>& run) {
  toolDialogOpen_ = true;
  PausePoll();
  run();
  // A tool window may have taken the link's notices for itself.
  RestoreLinkObserver();
  toolDialogOpen_ = false;
  ResumePoll();
}

void COrvantaRSetupDlg::OpenDiagnostics() {
  RunToolDialog([this] {
    const auto prompt = [this](std::string* password) { return PromptPassword(password); };
    RunOnOwnLink(*port_, portName_, passwordText_, this, prompt, [this](orvanta::gui::LinkService& link) {
      CTestDlg dialog(link, extendedMode_, voice_->Volume(), settings_.stopGprsMode, this);
      dialog.SetTimeSettings(settings_.timeParam, settings_.timeBias);
      dialog.SetLastPhone(QString::fromStdString(settings_.lastPhone));
      connect(this, &COrvantaRSetupDlg::UM_EXTENDED_MODE, &dialog, &CTestDlg::UM_EXTENDED_MODE);
      connect(&dialog, &CTestDlg::UM_TIME_SETTINGS, this, &COrvantaRSetupDlg::UM_TIME_SETTINGS);
      diagnostics_ = &dialog;
      dialog.exec();
      diagnostics_ = nullptr;
      const std::string phone = dialog.Phone().toStdString();
      if (phone != settings_.lastPhone) settings_.lastPhone = phone;
    });
    WriteSettings();
  });
}

void COrvantaRSetupDlg::OpenReportViewer() {
  RunToolDialog([this] {
    const auto prompt = [this](std::string* password) { return PromptPassword(password); };
    RunOnOwnLink(*port_, portName_, passwordText_, this, prompt, [this](orvanta::gui::LinkService& link) {
      CReportDlg dialog(link, this);
      dialog.SetTimeSettings(settings_.timeParam, settings_.timeBias);
      connect(&dialog, &CReportDlg::UM_TIME_SETTINGS, this, &COrvantaRSetupDlg::UM_TIME_SETTINGS);
      dialog.exec();
    });
    WriteSettings();
  });
}

void COrvantaRSetupDlg::OpenFirmwareUpdate() {
  RunToolDialog([this] {
    CUpdatePODlg dialog(*port_, QString::fromStdString(settings_.updFilePath), this);
    dialog.SetFirmwareBuffer(&firmware_);
    dialog.SetStopGprsMode(settings_.stopGprsMode);
    dialog.exec();
    settings_.updFilePath = dialog.UpdFilePath().toStdString();
    WriteSettings();
    // The dialog may have loaded another file into the buffer.
    RunExchange([this] {
      port_->SetFirmware(firmware_.bytes.data(), firmware_.loaded);
      return 1;
    });
  });
}

void COrvantaRSetupDlg::OpenCalibration() {
  RunToolDialog([this] {
    CTarirovkaDlg dialog(dataDirectory_, this);
    dialog.SetPort(port_.get());
    dialog.exec();
  });
}

void COrvantaRSetupDlg::OpenSoundTest() {
  // Its tests come back as UM_VOICE_TEST, which pauses the poll for each.
  CSoundTestDlg dialog(this);
  connect(&dialog, &CSoundTestDlg::UM_VOICE_TEST, this, &COrvantaRSetupDlg::UM_VOICE_TEST);
  dialog.exec();
}

void COrvantaRSetupDlg::OpenAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}
