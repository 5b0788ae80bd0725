#pragma once
// A question from the exchange thread to the GUI thread that needs the
// user's answer (an engine message to dismiss, the password prompt). The
// exchange thread waits for the answer; the GUI thread never waits for the
// exchange thread, and a question still open when the link service ends is
// answered "refused" so that its exchange can finish.
#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::gui {

class GuiRequests {
 public:
  // Exchange thread: runs `ask` on `context`'s (GUI) thread and returns its
  // answer; false at once after Shutdown().
  bool Ask(QObject* context, std::function<bool()> ask);
  // Any thread: refuses the open question and every later one.
  void Shutdown();

 private:
  struct Open {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    bool answer = false;
    void Resolve(bool value);
  };

  std::mutex mutex_;
  bool shutDown_ = false;
  std::shared_ptr<Open> open_;
};

}  // namespace orvanta::gui
