// The report viewer's requests: each download a job of the link service,
// real-time following a job per turn, and the progress window of a download.
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "reports/report_window.h"
#include "reports/report_list_model.h"
#include "reports/report_progress_dialog.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

namespace {
// A wait of a job between two steps looks at the request's abort this often.
constexpr int kSliceMs = 50;
}  // namespace

ReportWorkerEvents ReportWindow::WorkerEvents() {
  // The worker calls these on the exchange thread: they only post to this
  // window, which runs the calls unless it has closed by then.
  const WindowPost<ReportWindow> window = PostsTo(this);
  ReportWorkerEvents events;
  events.onBlock = [window](std::vector<ReportPoint> block) {
    window.Post([block = std::move(block)](ReportWindow& viewer) { viewer.model_->AddBlock(block); });
  };
  events.onClear = [window] { window.Post([](ReportWindow& viewer) { viewer.model_->Clear(); }); };
  events.onProgress = [window](int received, int total) {
    window.Post([received, total](ReportWindow& viewer) {
      if (viewer.progress_) viewer.progress_->Step(received, total);
    });
  };
  events.onProblem = [window](const std::string& problem) {
    window.Post([problem = CoreText(problem)](ReportWindow& viewer) {
      if (viewer.progress_) viewer.progress_->ShowProblem(problem);
    });
  };
  events.onTitle = [window](const std::string& title) {
    window.Post([title = CoreText(title)](ReportWindow& viewer) { viewer.setWindowTitle(title); });
  };
  return events;
}

void ReportWindow::Closing() {
  StopRequest();
  CloseProgress();
}

ReportWorker::Control ReportWindow::WorkerControl(JobControl& control,
                                                 const std::shared_ptr<std::atomic<bool>>& abort) {
  ReportWorker::Control worker;
  worker.stopRequested = [&control, abort] { return control.StopRequested() || (abort && abort->load()); };
  // In slices, so that an abort ends a wait soon.
  worker.pause = [&control, abort](int ms) {
    for (int waited = 0; waited < ms; waited += kSliceMs)
      if (control.Pause(std::min(kSliceMs, ms - waited)) || (abort && abort->load())) return true;
    return false;
  };
  return worker;
}

void ReportWindow::StopRequest() {
  ++serial_;
  if (abort_) abort_->store(true);
  abort_.reset();
  turnTimer_->stop();
  request_ = kRequestNone;
}

void ReportWindow::StartDownload(int request) {
  StopRequest();
  CloseProgress();
  request_ = request;
  const int serial = serial_;
  const std::string countText = request == kRequestLast ? countEdit_->text().toStdString() : std::string();
  auto abort = std::make_shared<std::atomic<bool>>(false);
  abort_ = abort;
  // An empty count fetches nothing: no progress window.
  if (request != kRequestLast || LastReportCount(countText) != 0) OpenProgress();
  RunOnLine(WindowJob(
                [](JobLine<ReportWindow>& line, const std::shared_ptr<ReportWorker>& worker,
                   const std::shared_ptr<std::atomic<bool>>& stopFlag, int kind, const std::string& count) {
                  return int(worker->Download(kind, count, WorkerControl(line.control, stopFlag)));
                },
                worker_, abort, request, countText),
            [this, serial, request](int) {
              if (serial == serial_) OnDownloadEnded(request);
            });
}

void ReportWindow::OnDownloadEnded(int request) {
  CloseProgress();
  abort_.reset();
  // Following starts after its first download, also one that was aborted or
  // cut short: its turns go on by themselves once the controller answers.
  if (request == kRequestStartFollow)
    StartFollowing();
  else
    request_ = kRequestNone;
}

void ReportWindow::StartFollowing() {
  request_ = kRequestFollow;
  turnTimer_->start();
}

void ReportWindow::RunTurn() {
  if (request_ != kRequestFollow) return;
  const int serial = serial_;
  RunOnLine(WindowJob(
                [](JobLine<ReportWindow>& line, const std::shared_ptr<ReportWorker>& worker) {
                  return worker->FollowTurn(WorkerControl(line.control, nullptr)) ? 1 : 0;
                },
                worker_),
            [this, serial](int) {
              if (serial == serial_ && request_ == kRequestFollow) turnTimer_->start();
            });
}

ReportProgressDialog* ReportWindow::Progress() const { return progress_; }

void ReportWindow::OpenProgress() {
  if (progress_) return;
  progress_ = new ReportProgressDialog(this);
  connect(progress_, &ReportProgressDialog::abortRequested, this, &ReportWindow::OnProgressAbort);
  // Gone as soon as it ends (its deletion follows later).
  connect(progress_, &QDialog::finished, this, [this] { progress_ = nullptr; });
  progress_->open();
}

void ReportWindow::CloseProgress() {
  if (progress_) progress_->Finish();
}

void ReportWindow::OnProgressAbort() {
  if (abort_) abort_->store(true);
  // The request ends with the current block; following still starts.
  if (request_ != kRequestStartFollow) request_ = kRequestNone;
}

}  // namespace orvanta::gui
