#pragma once
// A window's worker thread with its manual-reset stop event. The worker's
// body runs its turns and waits on the stop event between them; the window
// stops it and waits for the current step to end. While the window waits it
// still delivers queued notices and the blocking calls a worker may make to
// the GUI thread (a message box, the password prompt), so a window can never
// deadlock on its own worker. The GUI thread never takes the engine's lock.
#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace orvanta::gui {

class CWorkerThread : public QObject {
  Q_OBJECT
 public:
  explicit CWorkerThread(QObject* parent = nullptr);
  // Stops the worker and waits for it.
  ~CWorkerThread() override;

  // Clears the stop event and runs `body` on a new thread. Refused (false)
  // while a body is still running.
  bool Start(std::function<void(CWorkerThread& self)> body);
  bool IsRunning() const;
  // Runs one job (an exchange) as the body and hands its result to `done` on
  // the GUI thread once the body has returned. Refused while a body runs.
  bool RunOnce(std::function<int()> job, std::function<void(int result)> done);

  // --- Either side ---
  void RequestStop();
  bool StopRequested() const;

  // --- Worker side ---
  // Waits up to `ms` for the stop event; true when it is set.
  bool WaitForStop(int ms);

  // --- GUI thread ---
  // Sets the stop event and returns once the body has returned.
  void StopAndWait();
  // Returns once the body has returned (without setting the stop event).
  void Wait();

 signals:
  // The body has returned (delivered on the GUI thread).
  void finished();

 private:
  void OnThreadFinished();

  std::unique_ptr<QThread> thread_;
  mutable std::mutex mutex_;
  std::condition_variable stopChanged_;
  bool stop_ = false;
  int onceResult_ = 0;
  std::function<void(int)> onceDone_;
};

}  // namespace orvanta::gui
