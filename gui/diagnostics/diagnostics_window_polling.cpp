// The diagnostics window's polling: every turn is a job on the link service,
// the next one submitted when it ends; the values come back through the
// window's handoff. The report viewer stops the polling while it is up.
#include "diagnostics/diagnostics_poll.h"
#include "diagnostics/diagnostics_window.h"
#include "link/gui_request.h"
#include "reports/report_window.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

using namespace orvanta::diagnostics;

// The poll's sink: posts every value through the window's handoff, so none
// arrives once the window has closed. The battery question waits on the
// exchange thread for the user's answer; closing the window refuses it.
class DiagnosticsWindow::WindowSink : public DiagnosticsSink {
 public:
  WindowSink(WindowPost<DiagnosticsWindow> window, std::shared_ptr<GuiRequests> questions, LinkService* link)
      : window_(std::move(window)), questions_(std::move(questions)), link_(link) {}

  void OnNoLink() override {
    window_.Post([](DiagnosticsWindow& w) { w.ShowNoLink(); });
  }
  void OnInputConfig(const InputConfig& config) override {
    window_.Post([config](DiagnosticsWindow& w) { w.ShowInputConfig(config); });
  }
  void OnStatus(const ControllerStatus& status, std::optional<uint8_t> synced) override {
    window_.Post([status, synced](DiagnosticsWindow& w) { w.ShowStatus(status, synced); });
  }
  void OnStats(const ControllerStats& stats) override {
    window_.Post([stats](DiagnosticsWindow& w) { w.ShowStats(stats); });
  }
  bool AskBatteryOff(const char* question) override {
    // Asked on the link service's thread, which outlives this exchange; the
    // window is looked at only while it is open.
    return questions_->Ask(link_, [window = window_, text = CoreText(question)] {
      return window.IfOpen(false, [&](DiagnosticsWindow& w) { return w.AskBatteryOff(text); });
    });
  }

 private:
  WindowPost<DiagnosticsWindow> window_;
  std::shared_ptr<GuiRequests> questions_;
  LinkService* link_;  // the questions' GUI-thread context; it outlives every job
};

// One poll: its sink and its state between turns. The turns' jobs share it;
// only the exchange thread runs it, one turn at a time.
struct DiagnosticsWindow::Poller {
  Poller(ControllerSession& session, std::shared_ptr<ServiceRequests> windowRequests, WindowSink windowSink,
         PollSettings settings)
      : requests(std::move(windowRequests)), sink(std::move(windowSink)), poll(session, *requests, sink, settings) {}
  std::shared_ptr<ServiceRequests> requests;  // the window's, alive as long as the poll
  WindowSink sink;
  DiagnosticsPoll poll;
};

void DiagnosticsWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  if (started_) return;
  started_ = true;
  opened_.start();
  StartPolling(0);
}

void DiagnosticsWindow::Closing() {
  // "Закрыть", Esc or the close box: the turn under way ends after its
  // current step (the base class stops it); a battery question it waits for
  // is refused.
  closing_ = true;
  polling_ = false;
  questions_->Shutdown();
  if (viewer_) viewer_->reject();
}

void DiagnosticsWindow::StartPolling(int delayMs) {
  if (closing_) return;
  const PollSettings settings{stopGprs_, uint8_t(voiceVolume_), kPauseMs};
  poller_ = std::make_shared<Poller>(Link().Session(), requests_, WindowSink(PostsTo(this), questions_, &Link()),
                                     settings);
  polling_ = true;
  RunTurn(poller_, delayMs);
}

void DiagnosticsWindow::RunTurn(const std::shared_ptr<Poller>& poller, int delayMs) {
  RunOnLine(WindowJob(
                [](JobLine<DiagnosticsWindow>& line, const std::shared_ptr<Poller>& turnPoller, int pauseMs) {
                  JobControl& control = line.control;
                  if (pauseMs > 0 && control.Pause(pauseMs)) return 0;
                  if (control.StopRequested()) return 0;
                  // The stop is looked at in every pause and before every
                  // request that follows one.
                  const DiagnosticsPoll::Wait wait = [&control](int ms) {
                    return ms > 0 ? control.Pause(ms) : control.StopRequested();
                  };
                  return turnPoller->poll.Turn(wait) ? 1 : 0;
                },
                poller, delayMs),
            [this, poller](int) {
              // A poll replaced meanwhile (the viewer opened and closed) ends here.
              if (polling_ && poller == poller_) RunTurn(poller, 0);
            });
}

void DiagnosticsWindow::StopPolling() {
  polling_ = false;
  poller_.reset();
  StopJobs();
}

void DiagnosticsWindow::OnViewReports() {
  // The viewer talks to the controller itself: the polling stops first and
  // starts again, with a new poll that reads the configuration again, once
  // the viewer has closed.
  StopPolling();
  auto* viewer = new ReportWindow(Link(), this);
  viewer_ = viewer;
  viewer->SetTimeSettings(timeParam_, timeBias_);
  if (mapSetup_) viewer->SetMap(*mapSetup_);
  connect(viewer, &ReportWindow::timeSettingsChanged, this,
          [this](int timeParam, std::optional<orvanta::TimeOfDay> timeBias) {
            SetTimeSettings(timeParam, timeBias);
            emit timeSettingsChanged(timeParam, timeBias);
          });
  connect(viewer, &QDialog::finished, this, [this, viewer] {
    viewer->deleteLater();
    StartPolling(kResumeDelayMs);
  });
  viewer->open();
}

}  // namespace orvanta::gui
