#pragma once
// The main window "Orvanta-Setup": the six configuration pages on tabs, the
// profile selector, the read and write buttons, the menu, the status bar and
// the hot keys. It owns every long-lived object of the program (pages,
// profiles, settings, link context, keys, serial channel, firmware buffer)
// and opens every other window. Exchanges with the controller never run on
// this thread: the keep-alive poll and each command's exchange run on
// workers, one transaction at a time under the engine's lock, while the
// window keeps repainting.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/start_options.h"
#include "app/status_bar.h"
#include "config/devcfg.h"
#include "config/page_set.h"
#include "firmware/firmware_buffer.h"
#include "link/link.h"
#include "link/serial/serial_port.h"
#include "settings/settings_file.h"
#include "shell/port_settle.h"
#include "shell/profile_selector.h"
#include "widgets/worker_thread.h"

class CProfileList;
class CSerialPortMonitor;
class CTab1_Main;
class CTab2_Registrator;
class CTab3_GSMGPRS;
class CTab4_GSMSMS;
class CTab5_Sound;
class CTab6_InConfig;
class CTestDlg;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace orvanta::gui {
class CGuiLinkObserver;
}

class COrvantaRSetupDlg : public QMainWindow {
  Q_OBJECT
 public:
  // The program as a user starts it: the data directory and port of the
  // settings (see CStartOptions for what a run may override).
  explicit COrvantaRSetupDlg(QWidget* parent = nullptr);
  explicit COrvantaRSetupDlg(const CStartOptions& options, QWidget* parent = nullptr);
  ~COrvantaRSetupDlg() override;

  // --- What other windows and the tests look at ---
  CSerialPort& Port() { return *port_; }
  const OVDRV_DevCfg_t& CurrentConfiguration() const { return currentConfig_; }
  const orvanta::CProfileSelector& Selector() const { return selector_; }
  CMainStatusBar* StatusBar() const { return status_; }
  const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
  const OVDRV_FirmwareBuffer_t& FirmwareBuffer() const { return firmware_; }
  bool ExtendedMode() const { return extendedMode_; }
  bool LinkUp() const { return linkUp_; }
  bool PollRunning() const { return poll_.IsRunning(); }
  const orvanta::ProgramSettings& Settings() const { return settings_; }
  QString PasswordText() const { return passwordText_; }
  CTab1_Main* GeneralPage() const { return general_; }
  CTab2_Registrator* LoggingPage() const { return logging_; }
  CTab3_GSMGPRS* GprsPage() const { return gprs_; }
  CTab4_GSMSMS* SmsPage() const { return sms_; }
  CTab5_Sound* VoicePage() const { return voice_; }
  CTab6_InConfig* InputsPage() const { return inputs_; }

  // --- Commands (menu items, buttons, hot keys) ---
  // Reads the configuration into the pages; the engine's result.
  int ReadOperation();
  // Writes the pages' configuration; true when the controller took it.
  bool WriteOperation();
  void OpenSettingsDialog();
  void OpenDiagnostics();
  void OpenReportViewer();
  void OpenFirmwareUpdate();
  void OpenCalibration();
  void OpenSoundTest();
  void OpenAbout();
  void SaveProfile();
  void DeleteProfile();
  void ToggleExtendedMode();

 public slots:
  // The window messages of the pages, the link and the tool windows.
  void UM_PROFILE_CHANGED();
  void UM_PASSWORD_CHANGED(int source, QByteArray passwordCp1251);
  void UM_IDENTITY(int state, QString identityLine);
  void UM_VOICE_TEST(int kind, int melodyCode, QString phone);
  void UM_SET_ID(int newId);
  void UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);
  void UM_PORT_STATE(bool open);
  void UM_EXCHANGE_STATE(int state);

 signals:
  // Extended mode switched: what the registered diagnostics window receives.
  void UM_EXTENDED_MODE(bool on);
  // The start-up connection has ended (read, start dialog, or given up).
  void StartupFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction (main_window.cpp)
  void CreateLinkObjects();
  void BuildWindow();
  void BuildMenus();
  void BuildHotKeys();
  void CreatePages();
  void ConnectPages();
  void ReadSettings();
  void LoadFirmwareFile(const std::string& path);
  void OpenConfiguredPort();
  // Writes the settings file; `onlyIfChanged` skips a write that would give
  // the file the content it already has.
  bool WriteSettings(bool onlyIfChanged = false);
  orvanta::MessageSink Messages();
  void ShowText(orvanta::MessageIcon icon, const char* text);

  // Exchanges and the poll (main_window_link.cpp)
  int RunExchange(const std::function<int()>& job);
  void PausePoll();
  void ResumePoll();
  void PollLoop(orvanta::gui::CWorkerThread& self, int generation);
  void OnPollResult(int generation, bool linkReady, int transition);
  void SetControllerControls(bool enabled);
  void AfterRead(const OVDRV_DevCfg_t& config);
  void StartupConnect();
  bool OpenPortOnWorker(const std::string& portName);
  void OnPortChosen(const std::string& portName);
  void ShowPortState(bool open);
  void RestoreLinkObserver();

  // Pages and profiles (main_window_profiles.cpp)
  void LoadPages(const OVDRV_DevCfg_t& config);
  bool StorePagesForSave(OVDRV_DevCfg_t* config);
  int StorePagesForWrite(OVDRV_DevCfg_t* config);
  bool SaveProfileUnder(const std::string& name);
  void FillSelector();
  void SyncSelector();
  void SetFileState();
  void SetControllerState();
  void SelectLastProfile(const std::string& name);
  void OnProfileActivated(int entry);
  // The question about unsaved changes before the pages are replaced or the
  // program ends (`writeQuestion` when they came from the controller): true
  // to go on; false after Cancel or a save or write that failed.
  bool ConfirmLeavingChanges(const char* writeQuestion);

  // Password, ID and padlock (main_window_access.cpp)
  bool PromptPassword(std::string* password);
  void ApplyPassword(const QString& password);
  void OpenPasswordChangeDialog(const QString& currentPassword);
  void OpenChangeIdDialog(const QString& idText);

  // Tool windows (main_window_tools.cpp)
  void RunToolDialog(const std::function<void()>& run);
  enum class HotKey { kDiagnostics, kFirmware, kRead, kWrite, kReports };
  void OnHotKey(HotKey key);

  // --- Owned objects ---
  CStartOptions options_;
  std::filesystem::path dataDirectory_;
  std::unique_ptr<CProfileList> profiles_;
  orvanta::CProfileSelector selector_;
  std::unique_ptr<OVDRV_Link_t> link_;
  OVDRV_KeyTable_t keys_{};
  OVDRV_FirmwareBuffer_t firmware_;
  std::unique_ptr<CSerialPort> port_;
  orvanta::gui::CGuiLinkObserver* observer_ = nullptr;
  orvanta::CPortSettle settle_;
  CSerialPortMonitor* portMonitor_ = nullptr;
  orvanta::gui::CWorkerThread poll_;

  // --- State ---
  orvanta::ProgramSettings settings_;  // the port fields name the saved port
  std::string portName_;               // the port in use
  std::string writtenSettings_;        // the content last written
  std::atomic<bool> stopGprs_{true};   // StopGPRSmode, read by the poll
  OVDRV_DevCfg_t currentConfig_{};
  QString passwordText_;
  bool passwordSet_ = false;
  bool linkUp_ = false;
  bool toolDialogOpen_ = false;
  bool extendedMode_ = false;
  bool closing_ = false;
  int pauseDepth_ = 1;  // the start-up connection holds the first pause
  int pollGeneration_ = 0;
  int exchangesRunning_ = 0;
  QPointer<CTestDlg> diagnostics_;

  // --- Widgets ---
  ConfigPageSet pages_;
  CTab1_Main* general_ = nullptr;
  CTab2_Registrator* logging_ = nullptr;
  CTab3_GSMGPRS* gprs_ = nullptr;
  CTab4_GSMSMS* sms_ = nullptr;
  CTab5_Sound* voice_ = nullptr;
  CTab6_InConfig* inputs_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLabel* stateText_ = nullptr;
  QComboBox* profileCombo_ = nullptr;
  QToolButton* saveButton_ = nullptr;
  QToolButton* deleteButton_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  CMainStatusBar* status_ = nullptr;
};
