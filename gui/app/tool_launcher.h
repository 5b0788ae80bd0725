#pragma once
// Opens the tool windows of the "Сервис" menu: diagnostics, reports,
// firmware update, fuel-tank calibration, the audio test and the production
// line. One is open at
// a time, window-modal and without a nested event loop; while it is open the
// keep-alive poll is paused (the tool window holds the pause) and the hot
// keys rest. What a tool window changes of the settings is saved as it
// closes or as it happens.
#include <QObject>
#include <QPointer>
#include <memory>

#include "link/link_service.h"

class CTestDlg;
class QDialog;
class QWidget;

namespace orvanta::gui {

class LinkService;
class SettingsStore;
class VoiceTests;

class ToolLauncher : public QObject {
  Q_OBJECT
 public:
  ToolLauncher(LinkService& link, SettingsStore& settings, VoiceTests& voice, QWidget* window);

  void OpenDiagnostics(bool extendedMode, int voiceVolume);
  void OpenReportViewer();
  void OpenFirmwareUpdate();
  void OpenCalibration();
  void OpenSoundTest();
  // The production-line window (only where it is built).
  void OpenProvisioning();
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

  LinkService& link_;
  SettingsStore& settings_;
  VoiceTests& voice_;
  QWidget* window_;
  QPointer<QDialog> open_;
  std::unique_ptr<LinkService::PollPause> pollPause_;
  QPointer<CTestDlg> diagnostics_;
};

}  // namespace orvanta::gui
