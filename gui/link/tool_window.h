#pragma once
// The base of every window that talks to the controller on its own
// (diagnostics, reports, firmware update, calibration). While it is open the
// main window's keep-alive poll is paused. Its exchanges run as jobs of the
// link service; their values come back through its handoff. Closing is the
// same for all of them and waits for nothing: the window's jobs are asked to
// stop between two steps, nothing more is delivered to it, and nothing more
// is sent for it once its current step has ended.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

#include "link/handoff.h"
#include "link/link_service.h"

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
  // For jobs: the way their values reach this window.
  const std::shared_ptr<Handoff>& ToWindow() const { return handoff_; }
  // Runs `job` on the line; `finished` runs here when it has ended (never
  // after the window has closed).
  JobId RunOnLine(Job job, std::function<void(int result)> finished = {});
  // Asks the window's jobs to stop between two steps.
  void StopJobs();
  // Called once as the window closes, before its jobs are stopped.
  virtual void Closing() {}

 private:
  QPointer<LinkService> link_;
  std::unique_ptr<LinkService::PollPause> pollPause_;
  std::shared_ptr<Handoff> handoff_;
  QList<JobId> jobs_;
  bool closed_ = false;
};

}  // namespace orvanta::gui
