#pragma once
// The base of every window that talks to the controller on its own
// (diagnostics, reports, firmware update, calibration). While it is open the
// main window's keep-alive poll is paused. Its exchanges run as jobs of the
// link service, each made from values only (window_job.h); their values come
// back through the window's handoff. Closing is the same for all of them and
// waits for nothing: the window's jobs are asked to stop between two steps,
// nothing more is delivered to it, and nothing more is sent for it once its
// current step has ended.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>

#include "link/handoff.h"
#include "link/link_service.h"
#include "link/window_job.h"

namespace orvanta::gui {

class ToolWindow : public QDialog {
  Q_OBJECT
 public:
  ToolWindow(LinkService& link, QWidget* parent = nullptr);
  ~ToolWindow() override;

  // A job of this window is queued or under way.
  bool JobsRunning() const { return !jobs_.isEmpty(); }

 public slots:
  void done(int result) override;

 protected:
  LinkService& Link() { return *link_; }
  // The way back to this window for what runs on the exchange thread
  // outside a job's own line (a worker made once and used by many jobs);
  // `self` is this window.
  template <class Window>
  WindowPost<Window> PostsTo(Window* self) const {
    static_assert(std::is_base_of_v<ToolWindow, Window>);
    if (static_cast<const ToolWindow*>(self) != this) qFatal("PostsTo: another window than this one");
    return WindowPost<Window>(handoff_);
  }
  // Runs `job` on the line; `finished` runs here when it has ended (never
  // after the window has closed). The job's line posts to this window.
  template <class Window>
  JobId RunOnLine(WindowJob<Window> job, std::function<void(int result)> finished = {}) {
    static_assert(std::is_base_of_v<ToolWindow, Window>);
    if (!dynamic_cast<Window*>(this)) qFatal("RunOnLine: a job of another window");
    const WindowPost<Window> window(handoff_);
    return Submit(
        [job = std::move(job), window](ControllerSession& session, JobControl& control) {
          JobLine<Window> line{session, control, window};
          return job(line);
        },
        std::move(finished));
  }
  // Asks the window's jobs to stop between two steps.
  void StopJobs();
  // Called once as the window closes, before its jobs are stopped.
  virtual void Closing() {}

 private:
  JobId Submit(Job job, std::function<void(int result)> finished);

  QPointer<LinkService> link_;
  std::unique_ptr<LinkService::PollPause> pollPause_;
  std::shared_ptr<Handoff> handoff_;
  QList<JobId> jobs_;
  bool closed_ = false;
};

}  // namespace orvanta::gui
