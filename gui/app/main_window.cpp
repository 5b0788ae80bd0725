#include "app/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/doctor_dlg.h"
#include "app/gui_link_observer.h"
#include "app/serial_port_monitor.h"
#include "app/shell_texts.h"
#include "config/tab1_main.h"
#include "config/tab2_registrator.h"
#include "config/provider_file_location.h"
#include "config/tab3_gsmgprs.h"
#include "config/tab4_gsmsms.h"
#include "config/tab5_sound.h"
#include "config/tab6_inconfig.h"
#include "controller/operations.h"
#include "paths/data_directory.h"
#include "platform/utf8_path.h"
#include "profiles/profile_list.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;
using orvanta::MessageIcon;

namespace {
constexpr const char* kDefaultFirmwareFile = "ov.prg";
constexpr int kControllerId = 4;  // the link's ID until a controller names its own
constexpr int kProfileIconSize = 16;
constexpr int kTabAreaWidth = 705;
constexpr int kTabAreaHeight = 445;
}  // namespace

COrvantaRSetupDlg::COrvantaRSetupDlg(QWidget* parent) : COrvantaRSetupDlg(CStartOptions{}, parent) {}

COrvantaRSetupDlg::COrvantaRSetupDlg(const CStartOptions& options, QWidget* parent)
    : QMainWindow(parent),
      options_(options),
      dataDirectory_(options.dataDirectory.empty() ? orvanta::DataDirectory() : options.dataDirectory) {
  setWindowTitle(Q(kTitle));
  setWindowIcon(QIcon(QStringLiteral(":/resources/app/orvanta.svg")));
  CreatePages();
  profiles_ = std::make_unique<CProfileList>(dataDirectory_, Messages());
  CreateLinkObjects();
  gprs_->LoadProviders(orvanta::ProviderFileToRead(dataDirectory_));
  portMonitor_ = new CSerialPortMonitor(&settle_, this);

  BuildWindow();
  BuildMenus();
  FillSelector();
  ReadSettings();
  OpenConfiguredPort();
  BuildHotKeys();
  qApp->installEventFilter(this);
  status_->SetIcon(1, StatusIcon::kExchangeGrey);
  // The start-up read runs once the window is on screen.
  if (options_.connectAtStart) QTimer::singleShot(0, this, &COrvantaRSetupDlg::StartupConnect);
}

COrvantaRSetupDlg::~COrvantaRSetupDlg() {
  qApp->removeEventFilter(this);
  closing_ = true;
  // The poll may be waiting for a message box: stop it while this thread
  // still delivers them, no longer over this window.
  if (observer_) observer_->SetParentWindow(nullptr);
  poll_.StopAndWait();
  if (port_) {
    port_->SetObserver(nullptr);
    port_->Close();
  }
}

orvanta::MessageSink COrvantaRSetupDlg::Messages() {
  return [this](MessageIcon icon, const std::string& text) {
    orvanta::gui::ShowMessage(this, icon, orvanta::gui::CoreText(text));
  };
}

void COrvantaRSetupDlg::ShowText(MessageIcon icon, const char* text) { orvanta::gui::ShowMessage(this, icon, Q(text)); }

void COrvantaRSetupDlg::CreatePages() {
  general_ = new CTab1_Main;
  logging_ = new CTab2_Registrator;
  gprs_ = new CTab3_GSMGPRS;
  sms_ = new CTab4_GSMSMS;
  voice_ = new CTab5_Sound;
  inputs_ = new CTab6_InConfig;
  pages_ = ConfigPageSet{general_, logging_, gprs_, sms_, voice_, inputs_};
}

void COrvantaRSetupDlg::CreateLinkObjects() {
  link_ = std::make_unique<OVDRV_Link_t>();
  OVDRV_MakeKey(std::string(), keys_.passwordKey);  // no password at start
  LoadFirmwareFile(orvanta::PathToUtf8(dataDirectory_ / kDefaultFirmwareFile));
  OVDRV_Init(link_.get(), &keys_, firmware_.bytes.data(), firmware_.loaded);
  link_->currentId = kControllerId;
}

void COrvantaRSetupDlg::LoadFirmwareFile(const std::string& path) {
  // A missing, unreadable or oversized file leaves the buffer as it was.
  const std::filesystem::path file = orvanta::PathFromUtf8(path);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  OVDRV_LoadFirmwareFile(file, firmware_.bytes.data(), firmware_.bytes.size(), &firmware_.loaded);
}

void COrvantaRSetupDlg::BuildWindow() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  stateText_ = new QLabel(central);
  stateText_->setObjectName(QStringLiteral("profileState"));
  stateText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for the longer of the two state texts with its mark.
  stateText_->setMinimumWidth(stateText_->fontMetrics().horizontalAdvance(
                                  orvanta::gui::CoreText(orvanta::kControllerStateText) + QStringLiteral(" *")) +
                              8);
  profileCombo_ = new QComboBox(central);
  profileCombo_->setObjectName(QStringLiteral("profileCombo"));
  profileCombo_->setMinimumWidth(130);
  profileCombo_->setMaxVisibleItems(12);
  connect(profileCombo_, &QComboBox::activated, this, &COrvantaRSetupDlg::OnProfileActivated);
  saveButton_ = new QToolButton(central);
  saveButton_->setObjectName(QStringLiteral("saveProfile"));
  saveButton_->setIcon(QIcon(QStringLiteral(":/resources/app/profile_save.svg")));
  saveButton_->setIconSize(QSize(kProfileIconSize, kProfileIconSize));
  connect(saveButton_, &QToolButton::clicked, this, &COrvantaRSetupDlg::SaveProfile);
  deleteButton_ = new QToolButton(central);
  deleteButton_->setObjectName(QStringLiteral("deleteProfile"));
  deleteButton_->setIcon(QIcon(QStringLiteral(":/resources/app/profile_delete.svg")));
  deleteButton_->setIconSize(QSize(kProfileIconSize, kProfileIconSize));
  connect(deleteButton_, &QToolButton::clicked, this, &COrvantaRSetupDlg::DeleteProfile);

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
  ConnectPages();

  readButton_ = new QPushButton(Q(kReadButton), central);
  readButton_->setObjectName(QStringLiteral("readButton"));
  readButton_->setAutoDefault(false);
  connect(readButton_, &QPushButton::clicked, this, [this] { ReadOperation(); });
  writeButton_ = new QPushButton(Q(kWriteButton), central);
  writeButton_->setObjectName(QStringLiteral("writeButton"));
  writeButton_->setAutoDefault(false);
  connect(writeButton_, &QPushButton::clicked, this, [this] { WriteOperation(); });

  auto* profileRow = new QHBoxLayout;
  profileRow->addWidget(stateText_);
  profileRow->addWidget(profileCombo_);
  profileRow->addWidget(saveButton_);
  profileRow->addWidget(deleteButton_);
  profileRow->addStretch(1);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(readButton_);
  buttonRow->addSpacing(24);
  buttonRow->addWidget(writeButton_);
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(profileRow);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttonRow);

  status_ = new CMainStatusBar(this);
  setStatusBar(status_);

  // No resizing: the window takes the size its contents ask for.
  this->layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  SetControllerControls(false);
  general_->SetPasswordState(QString());
  general_->SetChangeIdButtonVisible(false);
  voice_->SetLinkReady(false);
}

void COrvantaRSetupDlg::ConnectPages() {
  for (CConfigPage* page : std::initializer_list<CConfigPage*>{general_, logging_, gprs_, sms_, voice_, inputs_})
    connect(page, &CConfigPage::UM_PROFILE_CHANGED, this, &COrvantaRSetupDlg::UM_PROFILE_CHANGED);
  connect(general_, &CTab1_Main::UM_PASSWORD_CHANGED, this, &COrvantaRSetupDlg::UM_PASSWORD_CHANGED);
  connect(general_, &CTab1_Main::UM_SET_ID, this, &COrvantaRSetupDlg::UM_SET_ID);
  connect(general_, &CTab1_Main::PasswordDialogRequested, this, &COrvantaRSetupDlg::OpenPasswordChangeDialog);
  connect(general_, &CTab1_Main::ChangeIdDialogRequested, this, &COrvantaRSetupDlg::OpenChangeIdDialog);
  // The inputs page's changes reach the logging, SMS and GPRS pages.
  ConnectInputRelays(pages_);
  connect(voice_, &CTab5_Sound::UM_VOICE_TEST, this, &COrvantaRSetupDlg::UM_VOICE_TEST);
}

void COrvantaRSetupDlg::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Q(kMenuFile));
  file->addAction(Q(kMenuExit), this, &QWidget::close);
  QMenu* settings = menuBar()->addMenu(Q(kMenuSettings));
  settings->addAction(Q(kMenuSettingsDialog), this, &COrvantaRSetupDlg::OpenSettingsDialog);
  settings->addAction(tr("Проверить подключение..."), this, [this] { CDoctorDlg(portName_, this).exec(); });
  QMenu* service = menuBar()->addMenu(Q(kMenuService));
  // The "\t..." part of a text is shown as the item's key; the keys
  // themselves are the window's hot keys with their own conditions.
  service->addAction(Q(kMenuDiagnostics), this, &COrvantaRSetupDlg::OpenDiagnostics);
  service->addAction(Q(kMenuReports), this, &COrvantaRSetupDlg::OpenReportViewer);
  service->addSeparator();
  service->addAction(Q(kMenuFirmware), this, &COrvantaRSetupDlg::OpenFirmwareUpdate);
  service->addAction(Q(kMenuCalibration), this, &COrvantaRSetupDlg::OpenCalibration);
  service->addSeparator();
  service->addAction(Q(kMenuSoundTest), this, &COrvantaRSetupDlg::OpenSoundTest);
  QMenu* help = menuBar()->addMenu(Q(kMenuHelp));
  help->addAction(Q(kMenuAbout), this, &COrvantaRSetupDlg::OpenAbout);
}

void COrvantaRSetupDlg::BuildHotKeys() {
  // Keys of this window only: they act while it is the active window and no
  // modal window is open.
  const struct {
    QKeyCombination keys;
    HotKey action;
  } hotKeys[] = {{Qt::CTRL | Qt::Key_D, HotKey::kDiagnostics},
                 {Qt::CTRL | Qt::Key_U, HotKey::kFirmware},
                 {Qt::CTRL | Qt::Key_R, HotKey::kRead},
                 {Qt::CTRL | Qt::Key_W, HotKey::kWrite},
                 {Qt::CTRL | Qt::Key_M, HotKey::kReports}};
  for (const auto& hotKey : hotKeys) {
    auto* shortcut = new QShortcut(QKeySequence(hotKey.keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, action = hotKey.action] { OnHotKey(action); });
  }
}

void COrvantaRSetupDlg::ReadSettings() {
  // The first profile (or the defaults) is shown before the file may name another.
  currentConfig_ = profiles_->FirstOrDefault();
  LoadPages(currentConfig_);
  selector_.SetCurrentProfile(0);
  SetFileState();

  orvanta::SettingsHooks hooks;
  hooks.onStopGprsMode = [this](bool on) { gprs_->ShowGprsWarning(on); };
  hooks.onUpdFilePath = [this](const std::string& path) { LoadFirmwareFile(path); };
  hooks.onLastProfile = [this](const std::string& name) { SelectLastProfile(name); };
  hooks.profileExists = [this](const std::string& name) { return profiles_->Find(name) >= 0; };
  orvanta::ReadSettingsFile(dataDirectory_, settings_, hooks, Messages());
  stopGprs_ = settings_.stopGprsMode;
  portName_ = options_.port.empty() ? orvanta::PortName(settings_) : options_.port;
}

void COrvantaRSetupDlg::OpenConfiguredPort() {
  port_ = std::make_unique<CSerialPort>(link_.get(), keys_, firmware_.bytes.data(), firmware_.loaded);
  observer_ = new orvanta::gui::CGuiLinkObserver(this, this);
  // The identity line is taken on the exchanging thread while it holds the
  // engine, so this thread never needs the engine's lock for it.
  observer_->SetIdentitySource([this] { return IdentityLine(port_->DeviceId(), port_->Link()->rx.version); });
  observer_->SetPasswordPrompt([this](std::string* password) { return PromptPassword(password); });
  connect(observer_, &orvanta::gui::CGuiLinkObserver::UM_IDENTITY_LINE, this, &COrvantaRSetupDlg::UM_IDENTITY);
  connect(observer_, &orvanta::gui::CGuiLinkObserver::UM_PORT_STATE, this, &COrvantaRSetupDlg::UM_PORT_STATE);
  connect(observer_, &orvanta::gui::CGuiLinkObserver::UM_EXCHANGE_STATE, this,
          &COrvantaRSetupDlg::UM_EXCHANGE_STATE);
  connect(observer_, &orvanta::gui::CGuiLinkObserver::UM_PASSWORD_CHANGED, this,
          [this](const QByteArray& password) { UM_PASSWORD_CHANGED(0, password); });
  port_->SetObserver(observer_);
  // Nothing else uses the port yet: it is opened here, before any worker.
  UM_PORT_STATE(port_->Open(portName_) == 1);
}

bool COrvantaRSetupDlg::WriteSettings(bool onlyIfChanged) {
  orvanta::ProgramSettings settings = settings_;
  settings.lastProfile = selector_.SelectedProfileName();
  const std::string content = orvanta::FormatSettings(settings);
  if (onlyIfChanged && content == writtenSettings_) return true;
  const bool written = orvanta::WriteSettingsFile(dataDirectory_, settings, Messages());
  writtenSettings_ = written ? content : std::string();
  return written;
}
