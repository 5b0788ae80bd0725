#pragma once
// Opens the tool windows of the "Сервис" menu: diagnostics, reports,
// firmware update, fuel-tank calibration, the audio test, the production
// line and the support bundle's progress. One is open at a time,
// window-modal and without a nested event loop; while it is open the
// keep-alive poll is paused (the tool window holds the pause) and the hot
// keys rest. What a tool window changes of the settings is saved as it
// closes or as it happens.
//
// The exchange log is no such tool: it only reads, so it is a window of its
// own beside the others (one at a time, raised when asked for again), and
// the poll goes on while it is open.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "link/link_service.h"

class QDialog;
class QWidget;

namespace orvanta::gui {

class DiagnosticsWindow;
struct MapSetup;

class ExchangeLogWindow;
class LinkService;
class SettingsStore;
class VoiceTests;

class ToolLauncher : public QObject {
  Q_OBJECT
 public:
  ToolLauncher(LinkService& link, SettingsStore& settings, VoiceTests& voice, QWidget* window);
  ~ToolLauncher() override;

  void OpenDiagnostics(bool extendedMode, int voiceVolume);
  void OpenReportViewer();
  void OpenFirmwareUpdate();
  void OpenCalibration();
  void OpenSoundTest();
  // The production-line window (only where it is built).
  void OpenProvisioning();
  // "Проверка установки..." (only where the commissioning window is built).
  void OpenCommissioning();
  // "Журнал обмена": opens the log window, or raises it when it is open.
  void OpenExchangeLog();
  // "Сохранить отчет для поддержки...": asks for the ZIP file, then makes the
  // bundle; `port` is the port in use.
  void SaveSupportBundle(const std::string& port);
  // A tool window is open.
  bool ToolOpen() const { return !open_.isNull(); }
  // The extended mode changed: the open diagnostics window hears of it.
  void SetExtendedMode(bool on);

 signals:
  void toolOpenChanged(bool open);

 private:
  // Opens `dialog` (deleted when it closes) unless a tool window is open;
  // the poll rests meanwhile when `pausesPoll`.
  bool Show(QDialog* dialog, bool pausesPoll = true);
  // The map of the settings, its notice's answer saved in them.
  MapSetup Map();

  LinkService& link_;
  SettingsStore& settings_;
  VoiceTests& voice_;
  QWidget* window_;
  QPointer<QDialog> open_;
  std::unique_ptr<LinkService::PollPause> pollPause_;
  QPointer<DiagnosticsWindow> diagnostics_;
  // A window of its own (no parent), so that the tool windows, modal to the
  // main window, do not block it.
  QPointer<ExchangeLogWindow> exchangeLog_;
};

}  // namespace orvanta::gui
