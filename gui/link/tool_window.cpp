#include "link/tool_window.h"

namespace orvanta::gui {

ToolWindow::ToolWindow(LinkService& link, QWidget* parent)
    : QDialog(parent), link_(&link), pollPause_(link.PausePoll()), handoff_(Handoff::To(this)) {}

ToolWindow::~ToolWindow() {
  handoff_->Detach();
  StopJobs();
}

JobId ToolWindow::Submit(Job job, std::function<void(int result)> finished) {
  if (closed_ || !link_) return 0;
  auto id = std::make_shared<JobId>(0);
  *id = link_->Submit(std::move(job), this, [this, id, finished = std::move(finished)](int result) {
    // Removed first: `finished` may start the next job.
    jobs_.removeAll(*id);
    if (!closed_ && finished) finished(result);
  });
  jobs_.append(*id);
  return *id;
}

void ToolWindow::StopJobs() {
  if (!link_) return;
  // A job dropped from the queue never ends: it is forgotten here. A running
  // one is removed when its end arrives.
  const QList<JobId> jobs = jobs_;
  for (JobId id : jobs)
    if (link_->Cancel(id)) jobs_.removeAll(id);
}

void ToolWindow::done(int result) {
  if (!closed_) {
    closed_ = true;
    Closing();
    handoff_->Detach();
    StopJobs();
    pollPause_.reset();
  }
  QDialog::done(result);
}

}  // namespace orvanta::gui
