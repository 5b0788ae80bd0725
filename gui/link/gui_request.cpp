/*
 * Lets a worker thread put a yes/no question to the GUI thread and block until it is answered. The
 * first Resolve counts, be it the user's answer or the refusal from Shutdown.
 */
#include "link/gui_request.h"

namespace orvanta::gui {

void GuiRequests::Open::Resolve(bool value) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (done) return;
    done = true;
    answer = value;
  }
  answered.notify_all();
}

// Call it from a thread other than that of `context`: the wait would block the very thread that
// has to run the question.
bool GuiRequests::Ask(QObject* context, std::function<bool()> ask) {
  auto open = std::make_shared<Open>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutDown_) return false;
    open_ = open;
  }
  QMetaObject::invokeMethod(
      context,
      [open, ask = std::move(ask)] {
        {
          std::lock_guard<std::mutex> lock(open->mutex);
          if (open->done) return;  // refused meanwhile
        }
        open->Resolve(ask());
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(open->mutex);
  open->answered.wait(lock, [&] { return open->done; });
  const bool answer = open->answer;
  lock.unlock();
  std::lock_guard<std::mutex> hold(mutex_);
  if (open_ == open) open_.reset();
  return answer;
}

void GuiRequests::Shutdown() {
  std::shared_ptr<Open> open;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    open = open_;
  }
  if (open) open->Resolve(false);
}

}  // namespace orvanta::gui
