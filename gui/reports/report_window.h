#pragma once
// The report viewer "Просмотр отчетов": loads reports from the controller (the
// unread ones, the last N, or following them in real time) on a worker of its
// own, lists them in twenty columns sorted by any column, shows their times
// in UTC, the system zone's time or a manual offset, draws their track and
// speed, and saves them as a text table, the dispatch file, CSV or GPX (the
// last two also by buttons of their own).
//
// Its exchanges run as jobs of the link service: a download as one job,
// real-time following as one job per turn, scheduled from here every
// kTurnMs, so other windows' jobs run in between. The worker hands blocks of
// reports to this window through its handoff; only the window thread touches
// the list. Closing waits for nothing: a job under way stops after its
// current block, and nothing is sent for the window once it has gone.
//
// On a bad line every exchange goes through the session's retry rule, a
// download goes on from the block that failed and keeps what it received,
// and real-time following goes on by itself when the controller answers
// again; the title tells while it does not.
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>

#include "link/tool_window.h"
#include "maps/map_setup.h"
#include "reports/report_table.h"
#include "reports/report_worker.h"
#include "reports/viewer_export.h"
#include "settings/time_of_day.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace orvanta::gui {

class ReportListModel;
class ReportProgressDialog;
class SpeedChart;
class TimeDisplayPicker;
class TrackView;

class ReportWindow : public ToolWindow {
  Q_OBJECT
 public:
  // Between two turns of real-time following.
  static constexpr int kTurnMs = 500;

  explicit ReportWindow(LinkService& link, QWidget* parent = nullptr);
  ~ReportWindow() override;

  // The time display mode (+-1..+-3) and the manual offset, before running.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);
  // The folder a report was saved to last (from the program's settings);
  // the save dialogs start there.
  void SetReportFolder(const QString& folder) { reportFolder_ = folder; }
  // The map under the track (see MapSetup); without it, the plain canvas.
  void SetMap(const MapSetup& setup);

  // For tests and the screenshot program.
  ReportListModel* Model() const { return model_; }
  QTableView* List() const { return list_; }
  TrackView* Track() const { return track_; }
  SpeedChart* Chart() const { return chart_; }
  ReportProgressDialog* Progress() const;
  // The request under way (kRequestNone when idle).
  int PendingRequest() const { return request_; }

 signals:
  // The user chose another time display; the opener stores and saves it.
  void timeSettingsChanged(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);
  // A report was saved to `folder`; the opener stores it in the settings.
  void reportFolderChanged(const QString& folder);

 protected:
  void showEvent(QShowEvent* event) override;
  void Closing() override;

 private:
  void BuildLayout();
  void SetUpList();

  // Requests (report_window_requests.cpp).
  orvanta::ReportWorkerEvents WorkerEvents();
  void StartDownload(int request);
  void OnDownloadEnded(int request);
  void StartFollowing();
  void StopRequest();
  void RunTurn();
  // The worker's view of a job's stop: the job's own, or this request's abort.
  static orvanta::ReportWorker::Control WorkerControl(JobControl& control,
                                                     const std::shared_ptr<std::atomic<bool>>& abort);

  // The progress window.
  void OpenProgress();
  void CloseProgress();
  void OnProgressAbort();

  // Buttons and fields.
  void OnRealTimeToggled(bool checked);
  void OnColumnClicked(int column);
  // The time display changed: the list, the chart and the settings follow.
  void ApplyTimeDisplay();
  void SaveText();
  void SaveDispatch();
  void Export(orvanta::ViewerExportFormat format);
  void SaveImage();
  // After a save: the dialogs start in the folder of `savedFile` from now on.
  void RememberFolder(const QString& savedFile);
  void OnCurrentRowChanged();
  void OnTrackClicked(orvanta::ReportTable::Id id);
  void ScheduleGraphics();
  void UpdateGraphics();

  ReportListModel* model_;
  // Used by the jobs only, on the exchange thread.
  std::shared_ptr<orvanta::ReportWorker> worker_;
  QPointer<ReportProgressDialog> progress_;
  bool opened_ = false;
  // The request under way; its abort ("Прервать", another request); counts
  // the requests, so that a job of an earlier one ending changes nothing.
  int request_ = orvanta::kRequestNone;
  std::shared_ptr<std::atomic<bool>> abort_;
  int serial_ = 0;
  QTimer* turnTimer_ = nullptr;
  QString reportFolder_;

  QTableView* list_ = nullptr;
  TrackView* track_ = nullptr;
  SpeedChart* chart_ = nullptr;
  QSplitter* graphics_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* lastButton_ = nullptr;
  QLineEdit* countEdit_ = nullptr;
  QCheckBox* realTime_ = nullptr;
  TimeDisplayPicker* timePicker_ = nullptr;
  QPushButton* saveText_ = nullptr;
  QPushButton* saveDispatch_ = nullptr;
  QPushButton* exportGpx_ = nullptr;
  QPushButton* exportCsv_ = nullptr;
  QPushButton* saveImage_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QTimer* graphicsTimer_ = nullptr;
};

}  // namespace orvanta::gui
