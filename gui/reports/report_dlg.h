#pragma once
// The report viewer "Просмотр отчетов": loads reports from the controller (the
// unread ones, the last N, or following them in real time) on a worker of its
// own, lists them in twenty columns sorted by any column, shows their times
// in UTC, the system zone's time or a manual offset, draws their track and
// speed, and saves them as a text table, the dispatch file, CSV or GPX.
//
// The worker talks to the controller under the engine's lock and hands
// blocks of reports to this window; only the window thread touches the list.
// Closing waits for the worker's current step: nothing is sent once the
// window has gone.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

#include "link/serial/serial_port.h"
#include "reports/report_table.h"
#include "reports/report_time_display.h"
#include "reports/report_worker.h"
#include "settings/time_of_day.h"
#include "widgets/worker_thread.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimeEdit;
class QTimer;
class CReportListModel;
class CReportProgressDlg;
class CSpeedChart;
class CTrackView;

namespace orvanta::gui {
class LinkService;
}

class CReportDlg : public QDialog {
  Q_OBJECT
 public:
  // Turns of the worker: a request takes effect within this time.
  static constexpr int kTurnMs = 500;

  CReportDlg(CSerialPort& port, QWidget* parent = nullptr);
  CReportDlg(orvanta::gui::LinkService& link, QWidget* parent = nullptr);
  ~CReportDlg() override;

  // The time display mode (+-1..+-3) and the manual offset, before running.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);

  // For tests and the screenshot program.
  CReportListModel* Model() const { return model_; }
  QTableView* List() const { return list_; }
  CTrackView* Track() const { return track_; }
  CSpeedChart* Chart() const { return chart_; }
  CReportProgressDlg* Progress() const;
  bool WorkerRunning() const;
  int PendingRequest() const { return worker_->Pending(); }

 public slots:
  void done(int result) override;

 signals:
  // The user chose another time display; the opener stores and saves it.
  void UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void SetUpList();
  void StartWorker();
  void StopWorker();
  // Runs `call` on the window thread later (from the worker).
  void Post(std::function<void()> call);

  // Worker events, on the window thread.
  void OpenProgress();
  void StepProgress(int received, int total);
  void CloseProgress();
  void OnProgressAbort();

  // Buttons and fields.
  void OnRealTimeToggled(bool checked);
  void OnColumnClicked(int column);
  void OnTimeModeChosen(int index);
  void OnSignClicked();
  void OnOffsetPicked();
  void ApplyTimeDisplay();
  void SaveText();
  void SaveDispatch();
  void OnCurrentRowChanged();
  void OnTrackClicked(orvanta::ReportTable::Id id);
  void ScheduleGraphics();
  void UpdateGraphics();

  CSerialPort& port_;
  orvanta::ReportTimeDisplay display_;
  CReportListModel* model_;
  std::unique_ptr<orvanta::CReportWorker> worker_;
  orvanta::gui::CWorkerThread thread_;
  QPointer<CReportProgressDlg> progress_;
  bool opened_ = false;
  bool closing_ = false;

  QTableView* list_ = nullptr;
  CTrackView* track_ = nullptr;
  CSpeedChart* chart_ = nullptr;
  QSplitter* graphics_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* lastButton_ = nullptr;
  QLineEdit* countEdit_ = nullptr;
  QCheckBox* realTime_ = nullptr;
  QComboBox* timeMode_ = nullptr;
  QPushButton* signButton_ = nullptr;
  QTimeEdit* offsetPicker_ = nullptr;
  QPushButton* saveText_ = nullptr;
  QPushButton* saveDispatch_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QTimer* graphicsTimer_ = nullptr;
};
