#include "widgets/worker_thread.h"

#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <utility>

namespace orvanta::gui {

CWorkerThread::CWorkerThread(QObject* parent) : QObject(parent) {}

CWorkerThread::~CWorkerThread() {
  if (thread_) {
    RequestStop();
    thread_->wait();  // no event loop here: the owner should have stopped it already
  }
}

bool CWorkerThread::Start(std::function<void(CWorkerThread& self)> body) {
  if (IsRunning()) return false;
  if (thread_) thread_->wait();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = false;
  }
  thread_.reset(QThread::create([this, body = std::move(body)] { body(*this); }));
  connect(thread_.get(), &QThread::finished, this, &CWorkerThread::OnThreadFinished, Qt::QueuedConnection);
  thread_->start();
  return true;
}

bool CWorkerThread::RunOnce(std::function<int()> job, std::function<void(int result)> done) {
  if (IsRunning()) return false;
  onceDone_ = std::move(done);
  return Start([this, job = std::move(job)](CWorkerThread&) { onceResult_ = job(); });
}

void CWorkerThread::OnThreadFinished() {
  // A later body may already run when an old notice arrives: only a finished
  // thread reports.
  if (IsRunning()) return;
  if (onceDone_) {
    auto done = std::move(onceDone_);
    onceDone_ = nullptr;
    done(onceResult_);
  }
  emit finished();
}

bool CWorkerThread::IsRunning() const { return thread_ && thread_->isRunning(); }

void CWorkerThread::RequestStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stopChanged_.notify_all();
}

bool CWorkerThread::StopRequested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

bool CWorkerThread::WaitForStop(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return stopChanged_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

void CWorkerThread::StopAndWait() {
  RequestStop();
  Wait();
}

void CWorkerThread::Wait() {
  if (!thread_) return;
  if (!thread_->isFinished()) {
    // Wait in a local event loop: queued notices and a worker's blocking
    // call to this thread (a message box) are still delivered meanwhile.
    QEventLoop loop;
    connect(thread_.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!thread_->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  thread_->wait();
}

}  // namespace orvanta::gui
