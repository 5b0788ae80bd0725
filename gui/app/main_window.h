#pragma once
// The main window "Orvanta-Setup": the six configuration pages on tabs under
// the profile row, the read and write buttons, the menu, the status bar and
// the hot keys. It lays them out and wires the parts that do the work: the
// link service (every exchange, on its own thread), the connection monitor
// (port, poll, start-up search), the configuration flow (read and write),
// the profile bar, the access flow (password and ID) and the tool launcher.
#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>

#include "app/start_options.h"
#include "app/status_bar.h"
#include "config/devcfg.h"
#include "config/page_set.h"
#include "settings/settings_file.h"
#include "shell/profile_selector.h"

class QPushButton;
class QTabWidget;

namespace orvanta::gui {

class GeneralPage;
class LoggingPage;
class GprsPage;
class SmsPage;
class VoicePage;
class InputsPage;

class AccessFlow;
class ConfigurationFlow;
class ConnectionMonitor;
class LinkService;
class LinkStatusView;
class ProfileBar;
class SettingsStore;
class ToolLauncher;
class VoiceTests;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The program as a user starts it: the data directory and port of the
  // settings (see StartOptions for what a run may override).
  explicit MainWindow(QWidget* parent = nullptr);
  explicit MainWindow(const StartOptions& options, QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- What other windows and the tests look at ---
  LinkService& Link() { return *link_; }
  const DeviceConfig& CurrentConfiguration() const;
  const orvanta::ProfileSelector& Selector() const;
  MainStatusBar* StatusBar() const { return status_; }
  const std::filesystem::path& DataDirectory() const;
  bool ExtendedMode() const { return extendedMode_; }
  bool LinkUp() const;
  bool PollRunning() const;
  const orvanta::ProgramSettings& Settings() const;
  QString PasswordText() const;
  AccessFlow& Access() { return *access_; }
  GeneralPage* GeneralTab() const { return general_; }
  LoggingPage* LoggingTab() const { return logging_; }
  GprsPage* GprsTab() const { return gprs_; }
  SmsPage* SmsTab() const { return sms_; }
  VoicePage* VoiceTab() const { return voice_; }
  InputsPage* InputsTab() const { return inputs_; }

  // --- Commands (menu items, buttons, hot keys) ---
  // Reads the configuration into the pages; the read ends later.
  void ReadOperation();
  // Writes the pages' configuration; the write ends later.
  void WriteOperation();
  // Lists what writing the pages would change, after a read that ends later.
  void CompareOperation();
  void OpenSettingsDialog();
  void OpenDiagnostics();
  void OpenReportViewer();
  void OpenFirmwareUpdate();
  void OpenCalibration();
  void OpenSoundTest();
  void OpenProvisioning();
  void OpenCommissioning();
  void OpenAbout();
  void ToggleExtendedMode();

 signals:
  // Extended mode switched.
  void extendedModeChanged(bool on);
  // The start-up connection has ended (read, start dialog, or given up).
  void startupFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePages();
  void CreateParts();
  void BuildWindow();
  void ReadSettings();
  void StartupConnect();
  // The window of --open, once the start-up has ended and the link is up.
  void OpenStartWindowWhenLinked();
  void OpenStartWindow(StartWindow window);
  // The read, write, password and ID commands are usable: the link is up
  // and no configuration exchange is under way.
  void UpdateControllerControls();

  StartOptions options_;

  // --- Parts (owned by Qt's parent chain; the link service explicitly) ---
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<LinkService> link_;
  LinkStatusView* linkStatus_ = nullptr;
  ConnectionMonitor* connection_ = nullptr;
  ConfigurationFlow* configuration_ = nullptr;
  ProfileBar* profiles_ = nullptr;
  AccessFlow* access_ = nullptr;
  VoiceTests* voiceTests_ = nullptr;
  ToolLauncher* tools_ = nullptr;

  bool extendedMode_ = false;
  bool closeApproved_ = false;
  bool inCloseEvent_ = false;

  // --- Widgets ---
  ConfigPageSet pages_;
  GeneralPage* general_ = nullptr;
  LoggingPage* logging_ = nullptr;
  GprsPage* gprs_ = nullptr;
  SmsPage* sms_ = nullptr;
  VoicePage* voice_ = nullptr;
  InputsPage* inputs_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  MainStatusBar* status_ = nullptr;
};

}  // namespace orvanta::gui
