#pragma once
// The diagnostics window "Диагностика": the polling reads the controller's
// input configuration once and then, turn after turn, its status and
// statistics, and carries out the service actions the window's buttons
// request. Every turn is one job on the link service, the next one submitted
// from here when it ends, so other windows' jobs run between two turns. The
// values come back through the window's handoff; the window never waits on
// the line. Closing stops the turn under way after its current step: nothing
// is sent after.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "diagnostics/service_requests.h"
#include "diagnostics/status.h"
#include "diagnostics/status_history.h"
#include "diagnostics/status_view.h"
#include "link/tool_window.h"
#include "maps/map_setup.h"
#include "settings/time_of_day.h"

class QPushButton;

namespace orvanta::gui {

class FieldCheck;
class ReportWindow;

class DiagnosticsCharts;
class PositionMap;
class DiagnosticsPanel;
class GuiRequests;

class DiagnosticsWindow : public ToolWindow {
  Q_OBJECT
 public:
  // The pauses between the steps of a turn.
  static constexpr int kPauseMs = 300;
  // Before the first turn after the report viewer has closed.
  static constexpr int kResumeDelayMs = 200;

  // `voiceVolume`: the voice page's volume setting; `stopGprs`: the
  // program's StopGPRSmode.
  DiagnosticsWindow(LinkService& link, bool extendedMode, int voiceVolume, bool stopGprs,
           QWidget* parent = nullptr);
  ~DiagnosticsWindow() override;

  // Before running: the viewer's time settings and the last test-call number.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);
  void SetLastPhone(const QString& phone);
  // The map under the position (and the report viewer's track).
  void SetMap(const MapSetup& setup);
  // After running: the test-call number as the user left it.
  QString Phone() const;

  // The time settings as they are now (changed by the report viewer).
  int TimeParam() const { return timeParam_; }
  std::optional<orvanta::TimeOfDay> TimeBias() const { return timeBias_; }
  bool ExtendedMode() const { return extendedMode_; }
  // Whether the window polls (not while the report viewer is open, nor
  // once the window has closed).
  bool Polling() const { return polling_; }
  // What is pending for the polling, and what was read last.
  const orvanta::diagnostics::ServiceRequests& Requests() const { return *requests_; }
  const std::optional<ControllerStatus>& LastStatus() const { return lastStatus_; }
  const std::optional<ControllerStats>& LastStats() const { return lastStats_; }
  const orvanta::diagnostics::StatusHistory& History() const { return history_; }
  DiagnosticsPanel* Panel() const { return panel_; }
  DiagnosticsCharts* Charts() const { return charts_; }
  PositionMap* Map() const { return map_; }

  // Writes the last status and statistics with a time stamp as JSON; false
  // (with a message box) when it cannot.
  bool SaveDiagnostics(const QString& path);

 public slots:
  // The main window's extended mode changed while the window is open.
  void SetExtendedMode(bool on);

 signals:
  // Relayed from the report viewer this window opens.
  void timeSettingsChanged(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);

 protected:
  void showEvent(QShowEvent* event) override;
  void Closing() override;

 private:
  class WindowSink;
  struct Poller;

  // A new poll (it reads the configuration first), its first turn after
  // `delayMs`.
  void StartPolling(int delayMs);
  void RunTurn(const std::shared_ptr<Poller>& poller, int delayMs);
  // The turn under way ends after its current step; no new one starts.
  void StopPolling();

  // On the GUI thread, from the polling.
  void ShowNoLink();
  void ShowInputConfig(const orvanta::diagnostics::InputConfig& config);
  void ShowStatus(const ControllerStatus& status, std::optional<uint8_t> syncedOutputs);
  void ShowStats(const ControllerStats& stats);
  bool AskBatteryOff(const QString& question);
  void UpdateCharts();
  int ControllerId();

  // Buttons.
  void OnResetCounter();
  void OnDeleteReports();
  void OnStatsReset(int button);
  void OnBatteryOff();
  void OnCall();
  void OnPlay();
  void OnViewReports();
  void OnSaveDiagnostics();
  void TakeAudioFields();

  bool extendedMode_;
  int voiceVolume_;
  bool stopGprs_;
  int timeParam_ = 1;
  std::optional<orvanta::TimeOfDay> timeBias_;
  std::string callNumber_;
  int melodyIndex_ = 0;

  // Shared with the jobs.
  std::shared_ptr<orvanta::diagnostics::ServiceRequests> requests_;
  std::shared_ptr<GuiRequests> questions_;
  std::shared_ptr<Poller> poller_;  // the poll whose turns run now

  orvanta::diagnostics::InputConfig config_;
  std::optional<ControllerStatus> lastStatus_;
  std::optional<ControllerStats> lastStats_;
  orvanta::diagnostics::StatusHistory history_;
  QElapsedTimer opened_;
  bool started_ = false;
  bool polling_ = false;
  bool closing_ = false;
  QPointer<ReportWindow> viewer_;

  DiagnosticsPanel* panel_;
  DiagnosticsCharts* charts_;
  PositionMap* map_;
  std::optional<MapSetup> mapSetup_;
  QPushButton* chartsButton_;
  std::unique_ptr<FieldCheck> phoneCheck_;
};

}  // namespace orvanta::gui
