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

class CTab1_Main;
class CTab2_Registrator;
class CTab3_GSMGPRS;
class CTab4_GSMSMS;
class CTab5_Sound;
class CTab6_InConfig;
class QPushButton;
class QTabWidget;

namespace orvanta::gui {
class AccessFlow;
class ConfigurationFlow;
class ConnectionMonitor;
class LinkService;
class LinkStatusView;
class ProfileBar;
class SettingsStore;
class ToolLauncher;
class VoiceTests;
}  // namespace orvanta::gui

class COrvantaRSetupDlg : public QMainWindow {
  Q_OBJECT
 public:
  // The program as a user starts it: the data directory and port of the
  // settings (see CStartOptions for what a run may override).
  explicit COrvantaRSetupDlg(QWidget* parent = nullptr);
  explicit COrvantaRSetupDlg(const CStartOptions& options, QWidget* parent = nullptr);
  ~COrvantaRSetupDlg() override;

  // --- What other windows and the tests look at ---
  orvanta::gui::LinkService& Link() { return *link_; }
  const OVDRV_DevCfg_t& CurrentConfiguration() const;
  const orvanta::CProfileSelector& Selector() const;
  CMainStatusBar* StatusBar() const { return status_; }
  const std::filesystem::path& DataDirectory() const;
  bool ExtendedMode() const { return extendedMode_; }
  bool LinkUp() const;
  bool PollRunning() const;
  const orvanta::ProgramSettings& Settings() const;
  QString PasswordText() const;
  orvanta::gui::AccessFlow& Access() { return *access_; }
  CTab1_Main* GeneralTab() const { return general_; }
  CTab2_Registrator* LoggingTab() const { return logging_; }
  CTab3_GSMGPRS* GprsTab() const { return gprs_; }
  CTab4_GSMSMS* SmsTab() const { return sms_; }
  CTab5_Sound* VoiceTab() const { return voice_; }
  CTab6_InConfig* InputsTab() const { return inputs_; }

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
  void OpenAbout();
  void ToggleExtendedMode();

 signals:
  // Extended mode switched.
  void extendedModeChanged(bool on);
  // The start-up connection has ended (read, start dialog, or given up).
  void StartupFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class HotKey { kDiagnostics, kFirmware, kRead, kWrite, kReports };

  void CreatePages();
  void CreateParts();
  void BuildWindow();
  void BuildMenus();
  void BuildHotKeys();
  void ReadSettings();
  void StartupConnect();
  void OnHotKey(HotKey key);
  // The read, write, password and ID commands are usable: the link is up
  // and no configuration exchange is under way.
  void UpdateControllerControls();

  CStartOptions options_;

  // --- Parts (owned by Qt's parent chain; the link service explicitly) ---
  std::unique_ptr<orvanta::gui::SettingsStore> settings_;
  std::unique_ptr<orvanta::gui::LinkService> link_;
  orvanta::gui::LinkStatusView* linkStatus_ = nullptr;
  orvanta::gui::ConnectionMonitor* connection_ = nullptr;
  orvanta::gui::ConfigurationFlow* configuration_ = nullptr;
  orvanta::gui::ProfileBar* profiles_ = nullptr;
  orvanta::gui::AccessFlow* access_ = nullptr;
  orvanta::gui::VoiceTests* voiceTests_ = nullptr;
  orvanta::gui::ToolLauncher* tools_ = nullptr;

  bool extendedMode_ = false;
  bool closeApproved_ = false;
  bool inCloseEvent_ = false;

  // --- Widgets ---
  ConfigPageSet pages_;
  CTab1_Main* general_ = nullptr;
  CTab2_Registrator* logging_ = nullptr;
  CTab3_GSMGPRS* gprs_ = nullptr;
  CTab4_GSMSMS* sms_ = nullptr;
  CTab5_Sound* voice_ = nullptr;
  CTab6_InConfig* inputs_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  CMainStatusBar* status_ = nullptr;
};
