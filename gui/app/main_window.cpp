#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "app/about_dialog.h"
#include "app/access_flow.h"
#include "app/configuration_flow.h"
#include "app/connection_monitor.h"
#include "app/link_status_view.h"
#include "app/main_menus.h"
#include "app/profile_bar.h"
#include "app/program_icon.h"
#include "app/settings_store.h"
#include "app/shell_texts.h"
#include "app/tool_launcher.h"
#include "app/voice_tests.h"
#include "config/provider_file_location.h"
#include "config/general_page.h"
#include "config/logging_page.h"
#include "config/gprs_page.h"
#include "config/sms_page.h"
#include "config/voice_page.h"
#include "config/inputs_page.h"
#include "link/link_service.h"
#include "paths/data_directory.h"
#include "platform/utf8_path.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"
#include "widgets/tab_order.h"

namespace orvanta::gui {

using namespace texts;

namespace {
constexpr const char* kDefaultFirmwareFile = "ov.prg";
constexpr int kTabAreaWidth = 705;
constexpr int kTabAreaHeight = 445;

// The extended-mode key. Ctrl+Alt with a function key switches consoles on
// Linux, so it is Ctrl+Shift+F12.
bool IsExtendedModeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_F12 &&
         (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
             (Qt::ControlModifier | Qt::ShiftModifier);
}

// Loads a firmware file into the session's image when the file exists; a
// missing one leaves the image as it was.
void LoadFirmwareIfPresent(orvanta::ControllerSession& session, const std::string& path) {
  const std::filesystem::path file = orvanta::PathFromUtf8(path);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) session.LoadFirmware(file);
}
}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(StartOptions{}, parent) {}

MainWindow::MainWindow(const StartOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  setWindowTitle(Q(kTitle));
  setWindowIcon(ProgramIcon());
  const std::filesystem::path dataDirectory =
      options_.dataDirectory.empty() ? orvanta::DataDirectory() : options_.dataDirectory;
  // A failed save of the settings is told without holding up what saved them
  // (the port state saves them at every change).
  settings_ = std::make_unique<SettingsStore>(dataDirectory, [this](MessageIcon icon, const std::string& text) {
    ShowNotice(this, icon, CoreText(text));
  });
  link_ = std::make_unique<LinkService>(std::make_unique<orvanta::ControllerSession>());
  link_->SetMessagePresenter([this](MessageIcon icon, const QString& text) { ShowMessage(this, icon, text); });
  // Nothing runs on the line yet: the default image is loaded directly.
  LoadFirmwareIfPresent(link_->Session(), orvanta::PathToUtf8(dataDirectory / kDefaultFirmwareFile));

  CreatePages();
  BuildWindow();
  CreateParts();
  new MainMenus(*this, *link_, *connection_, *tools_);
  ReadSettings();
  connection_->OpenAtStart(options_.port);
  qApp->installEventFilter(this);
  // The start-up read runs once the window is on screen; the poll starts
  // after it.
  if (options_.connectAtStart) {
    QTimer::singleShot(0, this, &MainWindow::StartupConnect);
    connect(this, &MainWindow::startupFinished, this, &MainWindow::OpenStartWindowWhenLinked);
  } else {
    connection_->StartPolling();
    OpenStartWindowWhenLinked();
  }
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // The exchange thread ends first, answering a message or prompt still up
  // as refused; no job or poll step runs on the parts after this.
  link_.reset();
  // The profile bar lets go of the settings store as it goes: it must go
  // while the store (a member, destroyed before the window's children) lives.
  delete profiles_;
}

// ---------------------------------------------------------- construction

void MainWindow::CreatePages() {
  general_ = new GeneralPage;
  logging_ = new LoggingPage;
  gprs_ = new GprsPage;
  sms_ = new SmsPage;
  voice_ = new VoicePage;
  inputs_ = new InputsPage;
  pages_ = ConfigPageSet{general_, logging_, gprs_, sms_, voice_, inputs_};
  gprs_->LoadProviders(orvanta::ProviderFileToRead(settings_->DataDirectory()));
}

void MainWindow::CreateParts() {
  linkStatus_ = new LinkStatusView(*link_, status_, [this] { return connection_->PortName(); }, this);
  connection_ = new ConnectionMonitor(*link_, *settings_, *linkStatus_, this);
  configuration_ = new ConfigurationFlow(*link_, *connection_, pages_, this);
  profiles_ = new ProfileBar(*configuration_, *settings_, this);
  access_ = new AccessFlow(*link_, *linkStatus_, general_, this);
  voiceTests_ = new VoiceTests(*link_, *settings_, [this] { return voice_->Volume(); }, this);
  tools_ = new ToolLauncher(*link_, *settings_, *voiceTests_, this);

  for (ConfigPage* page : std::initializer_list<ConfigPage*>{general_, logging_, gprs_, sms_, voice_, inputs_})
    connect(page, &ConfigPage::changedByUser, profiles_, &ProfileBar::MarkModified);
  // The inputs page's changes reach the logging, SMS and GPRS pages.
  ConnectInputRelays(pages_);
  connect(voice_, &VoicePage::melodyTestRequested, voiceTests_, &VoiceTests::PlayMelody);
  connect(voice_, &VoicePage::testCallRequested, voiceTests_, &VoiceTests::TestCall);

  connect(configuration_, &ConfigurationFlow::heldByController, profiles_, &ProfileBar::SetControllerState);
  connect(configuration_, &ConfigurationFlow::busyChanged, this, [this](bool busy) {
    profiles_->SetSwitchingEnabled(!busy);
    UpdateControllerControls();
  });
  connect(connection_, &ConnectionMonitor::linkChanged, this, &MainWindow::UpdateControllerControls);
  connect(connection_, &ConnectionMonitor::voiceReadyChanged, voice_, &VoicePage::SetLinkReady);
  connect(connection_, &ConnectionMonitor::stopGprsChanged, gprs_, &GprsPage::ShowGprsWarning);
  connect(this, &MainWindow::extendedModeChanged, tools_, &ToolLauncher::SetExtendedMode);

  auto* profileRow = qobject_cast<QVBoxLayout*>(centralWidget()->layout());
  profileRow->insertWidget(0, profiles_);
  // The profile row stands above the pages: Tab reaches it first, and it
  // has the focus when the window opens.
  MoveToFrontOfTabOrder(this, profiles_);
  profiles_->setFocus();
}

void MainWindow::BuildWindow() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  tabs_ = new QTabWidget(central);
  tabs_->setObjectName(QStringLiteral("tabs"));
  // The pages' area of the original window (470 x 274 dialog units).
  tabs_->setMinimumSize(kTabAreaWidth, kTabAreaHeight);
  tabs_->addTab(general_, Q(kTabGeneral));
  tabs_->addTab(inputs_, Q(kTabInputs));
  tabs_->addTab(logging_, Q(kTabLogging));
  tabs_->addTab(gprs_, Q(kTabGprs));
  tabs_->addTab(sms_, Q(kTabSms));
  tabs_->addTab(voice_, Q(kTabVoice));

  readButton_ = new QPushButton(Q(kReadButton), central);
  readButton_->setObjectName(QStringLiteral("readButton"));
  readButton_->setAutoDefault(false);
  connect(readButton_, &QPushButton::clicked, this, &MainWindow::ReadOperation);
  writeButton_ = new QPushButton(Q(kWriteButton), central);
  writeButton_->setObjectName(QStringLiteral("writeButton"));
  writeButton_->setAutoDefault(false);
  connect(writeButton_, &QPushButton::clicked, this, &MainWindow::WriteOperation);
  compareButton_ = new QPushButton(tr("Сра&внить..."), central);
  compareButton_->setObjectName(QStringLiteral("compareButton"));
  compareButton_->setToolTip(tr("Сравнить с контроллером: что изменит запись профиля"));
  compareButton_->setAutoDefault(false);
  connect(compareButton_, &QPushButton::clicked, this, &MainWindow::CompareOperation);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(readButton_);
  buttonRow->addSpacing(24);
  buttonRow->addWidget(writeButton_);
  buttonRow->addWidget(compareButton_);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttonRow);

  status_ = new MainStatusBar(this);
  setStatusBar(status_);

  // No resizing: the window takes the size its contents ask for.
  this->layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  readButton_->setEnabled(false);
  writeButton_->setEnabled(false);
  compareButton_->setEnabled(false);
  general_->SetPasswordButtonEnabled(false);
  general_->SetChangeIdButtonEnabled(false);
  general_->SetChangeIdButtonVisible(false);
  voice_->SetLinkReady(false);
}

void MainWindow::ReadSettings() {
  profiles_->ShowFirstProfile();
  orvanta::SettingsHooks hooks;
  hooks.onStopGprsMode = [this](bool on) { gprs_->ShowGprsWarning(on); };
  // Nothing runs on the line yet: the image is loaded directly.
  hooks.onUpdFilePath = [this](const std::string& path) { LoadFirmwareIfPresent(link_->Session(), path); };
  hooks.onLastProfile = [this](const std::string& name) { profiles_->SelectLastProfile(name); };
  hooks.profileExists = [this](const std::string& name) { return profiles_->ProfileExists(name); };
  settings_->Read(hooks);
}

// ------------------------------------------------------ what tests read

const DeviceConfig& MainWindow::CurrentConfiguration() const { return configuration_->Current(); }
const orvanta::ProfileSelector& MainWindow::Selector() const { return profiles_->Selector(); }
const std::filesystem::path& MainWindow::DataDirectory() const { return settings_->DataDirectory(); }
bool MainWindow::LinkUp() const { return connection_->LinkUp(); }
bool MainWindow::PollRunning() const { return link_->PollActive(); }
const orvanta::ProgramSettings& MainWindow::Settings() const { return settings_->Values(); }
QString MainWindow::PasswordText() const { return access_->PasswordText(); }

// --------------------------------------------------------------- commands

void MainWindow::UpdateControllerControls() {
  const bool enabled = connection_->LinkUp() && !configuration_->Busy();
  readButton_->setEnabled(enabled);
  writeButton_->setEnabled(enabled);
  compareButton_->setEnabled(enabled);
  general_->SetPasswordButtonEnabled(enabled);
  general_->SetChangeIdButtonEnabled(enabled);
}

void MainWindow::ReadOperation() {
  if (!configuration_->Busy()) configuration_->Read();
}

void MainWindow::WriteOperation() {
  if (!configuration_->Busy()) configuration_->Write();
}

void MainWindow::CompareOperation() {
  if (!configuration_->Busy() && LinkUp()) configuration_->Compare();
}

void MainWindow::StartupConnect() {
  configuration_->Read([this](int r) {
    const auto finish = [this] {
      connection_->StartPolling();
      emit startupFinished();
    };
    if (r != kNoReply && r != kWriteFailed) {
      finish();
      return;
    }
    connection_->SearchForController([this](const DeviceConfig& config) { configuration_->TakeRead(config); },
                                     finish);
  });
}

void MainWindow::OpenStartWindowWhenLinked() {
  if (!options_.openWindow) return;
  const StartWindow window = *std::exchange(options_.openWindow, std::nullopt);
  if (LinkUp()) {
    OpenStartWindow(window);
    return;
  }
  // Once the controller answers (the poll finds it, or a read does).
  auto waiting = std::make_shared<QMetaObject::Connection>();
  *waiting = connect(connection_, &ConnectionMonitor::linkChanged, this, [this, waiting, window](bool up) {
    if (!up) return;
    disconnect(*waiting);
    OpenStartWindow(window);
  });
}

void MainWindow::OpenStartWindow(StartWindow window) {
  switch (window) {
    case StartWindow::kDiagnostics: OpenDiagnostics(); break;
    case StartWindow::kReports: OpenReportViewer(); break;
    case StartWindow::kFirmware: OpenFirmwareUpdate(); break;
    case StartWindow::kCalibration: OpenCalibration(); break;
    case StartWindow::kProvisioning: OpenProvisioning(); break;
    case StartWindow::kCommissioning: OpenCommissioning(); break;
  }
}

void MainWindow::OpenSettingsDialog() {
  connection_->OpenSettingsDialog(extendedMode_, [this] { ReadOperation(); });
}

void MainWindow::OpenDiagnostics() { tools_->OpenDiagnostics(extendedMode_, voice_->Volume()); }
void MainWindow::OpenReportViewer() { tools_->OpenReportViewer(); }
void MainWindow::OpenFirmwareUpdate() { tools_->OpenFirmwareUpdate(); }
void MainWindow::OpenCalibration() { tools_->OpenCalibration(); }
void MainWindow::OpenSoundTest() { tools_->OpenSoundTest(); }
void MainWindow::OpenProvisioning() { tools_->OpenProvisioning(); }

void MainWindow::OpenCommissioning() { tools_->OpenCommissioning(); }

void MainWindow::OpenAbout() {
  AboutDialog dialog(this);
  dialog.exec();
}

// ----------------------------------------------------- keys and the mode

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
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

void MainWindow::ToggleExtendedMode() {
  extendedMode_ = !extendedMode_;
  setWindowTitle(Q(extendedMode_ ? kTitleExtended : kTitle));
  emit extendedModeChanged(extendedMode_);
  general_->SetChangeIdButtonVisible(extendedMode_);
  voice_->SetExtendedMode(extendedMode_);
  status_->SetExtendedLayout(extendedMode_);
}

// ------------------------------------------------------------------ exit

void MainWindow::closeEvent(QCloseEvent* event) {
  // No exit in the middle of an exchange; the window stays until it is over.
  if (link_->Busy()) {
    event->ignore();
    return;
  }
  // A write the user asks for first ends later; the window then closes by
  // itself once the controller took it.
  closeApproved_ = false;
  inCloseEvent_ = true;
  profiles_->ConfirmLeavingChanges(orvanta::kWriteBeforeExitQuestion, [this] {
    if (inCloseEvent_)
      closeApproved_ = true;
    else
      close();
  });
  inCloseEvent_ = false;
  if (!closeApproved_) {
    event->ignore();
    return;
  }
  // The port closes with the session when the window goes.
  link_->SetPoll(nullptr, 0);
  event->accept();
}

}  // namespace orvanta::gui
