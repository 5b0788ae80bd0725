#pragma once
// The diagnostics window "Диагностика": a polling worker reads the controller's
// input configuration once and then, turn after turn, its status and
// statistics, and carries out the service actions the window's buttons
// request. The window shows what the worker hands over; it never waits on the
// line. Closing waits for the worker's current step; nothing is sent after.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <optional>

#include "diagnostics/service_requests.h"
#include "diagnostics/status.h"
#include "diagnostics/status_history.h"
#include "diagnostics/status_view.h"
#include "link/serial/serial_port.h"
#include "settings/time_of_day.h"

class CAutoEditCheck;
class QPushButton;

namespace orvanta::gui {
class CDiagnosticsCharts;
class CDiagnosticsPanel;
class CWorkerThread;
}  // namespace orvanta::gui

namespace orvanta::gui {
class LinkService;
}

class CTestDlg : public QDialog {
  Q_OBJECT
 public:
  // `voiceVolume`: the voice page's volume setting; `stopGprs`: the
  // program's StopGPRSmode.
  CTestDlg(CSerialPort& port, bool extendedMode, int voiceVolume, bool stopGprs, QWidget* parent = nullptr);
  CTestDlg(orvanta::gui::LinkService& link, bool extendedMode, int voiceVolume, bool stopGprs,
           QWidget* parent = nullptr);
  ~CTestDlg() override;

  // Before running: the viewer's time settings and the last test-call number.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);
  void SetLastPhone(const QString& phone);
  // After running: the test-call number as the user left it.
  QString Phone() const;

  // The time settings as they are now (changed by the report viewer).
  int TimeParam() const { return timeParam_; }
  std::optional<orvanta::TimeOfDay> TimeBias() const { return timeBias_; }
  bool ExtendedMode() const { return extendedMode_; }
  // Whether the polling worker runs (it pauses while the report viewer is open).
  bool Polling() const;
  // What is pending for the worker, and what was read last.
  const orvanta::diagnostics::ServiceRequests& Requests() const { return requests_; }
  const std::optional<OVDRV_Status_t>& LastStatus() const { return lastStatus_; }
  const std::optional<OVDRV_Stats_t>& LastStats() const { return lastStats_; }
  const orvanta::diagnostics::StatusHistory& History() const { return history_; }
  orvanta::gui::CDiagnosticsPanel* Panel() const { return panel_; }
  orvanta::gui::CDiagnosticsCharts* Charts() const { return charts_; }

  // Writes the last status and statistics with a time stamp as JSON; false
  // (with a message box) when it cannot.
  bool SaveDiagnostics(const QString& path);

 public slots:
  // The main window's extended mode changed while the window is open.
  void UM_EXTENDED_MODE(bool on);

 signals:
  // Relayed from the report viewer this window opens.
  void UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  class Sink;

  void StartPolling(int delayMs);
  void StopPolling();
  // On the GUI thread, from the worker.
  void ShowNoLink();
  void ShowInputConfig(const orvanta::diagnostics::InputConfig& config);
  void ShowStatus(const OVDRV_Status_t& status, std::optional<uint8_t> syncedOutputs);
  void ShowStats(const OVDRV_Stats_t& stats);
  bool AskBatteryOff(const QString& question);
  void UpdateCharts();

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

  CSerialPort& port_;
  orvanta::gui::LinkService* link_ = nullptr;  // the report viewer's exchanges run there
  bool extendedMode_;
  int voiceVolume_;
  bool stopGprs_;
  int timeParam_ = 1;
  std::optional<orvanta::TimeOfDay> timeBias_;
  std::string callNumber_;
  int melodyIndex_ = 0;

  orvanta::diagnostics::ServiceRequests requests_;
  orvanta::diagnostics::InputConfig config_;
  std::optional<OVDRV_Status_t> lastStatus_;
  std::optional<OVDRV_Stats_t> lastStats_;
  orvanta::diagnostics::StatusHistory history_;
  QElapsedTimer opened_;
  bool started_ = false;
  bool closing_ = false;

  orvanta::gui::CDiagnosticsPanel* panel_;
  orvanta::gui::CDiagnosticsCharts* charts_;
  QPushButton* chartsButton_;
  std::unique_ptr<Sink> sink_;
  std::unique_ptr<CAutoEditCheck> phoneCheck_;
  orvanta::gui::CWorkerThread* worker_;
};
