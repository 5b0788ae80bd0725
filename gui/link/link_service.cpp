/*
 * Runs submitted jobs and the poll step on one exchange thread and brings the results back to the
 * service's own thread. Submit() queues a job and wakes Run(), which runs it with the mutex
 * released and then queues Finish() on the service. The queue, the running job's ID, the stop
 * flags and the poll state live in Shared under its mutex; the pending count and the callbacks
 * have no lock and rely on use from the GUI thread. FrontEnd passes engine notices on as queued
 * calls, and blocks the exchange thread while a user has to answer.
 */
#include "link/link_service.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "controller/operations.h"
#include "link/gui_request.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

using Clock = std::chrono::steady_clock;

// What the GUI thread and the exchange thread share, under one mutex.
struct LinkService::Shared {
  struct Entry {
    JobId id;
    Job job;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Entry> queue;
  // IDs start at 1, so that 0 in `running` can mean that no job is under way.
  JobId nextId = 1;
  JobId running = 0;
  bool stopRunning = false;
  bool quit = false;
  PollStep poll;
  bool pollResumed = true;
  int pollIntervalMs = 0;
  // A count, because pauses may overlap: with two held, ending one leaves 1 and the poll still
  // rests.
  int pollPauses = 0;
  Clock::time_point nextPoll = Clock::now();
};

// Only new poll steps are held back; one already under way runs to its end, since Run() reads the
// count between steps.
LinkService::PollPause::PollPause(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->pollPauses;
}

LinkService::PollPause::~PollPause() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    --shared_->pollPauses;
    shared_->nextPoll = Clock::now();  // the link is looked at again at once
    shared_->pollResumed = true;
  }
  // Run() may be in its untimed wait because of this pause; without the wake the poll would sleep
  // on until something else called.
  shared_->wake.notify_all();
}

// The running job's view of its stop.
class LinkService::Control : public JobControl {
 public:
  explicit Control(Shared& shared) : shared_(shared) {}
  // Takes the mutex, so Run() must have released it before it calls the job.
  bool StopRequested() const override {
    std::lock_guard<std::mutex> lock(shared_.mutex);
    return shared_.stopRunning || shared_.quit;
  }
  // The predicate keeps unrelated wakes, such as a Submit(), from cutting the wait short. With 500
  // ms and no stop the result is false after that time; a Cancel() of this job makes it true at
  // once.
  bool Pause(int ms) override {
    std::unique_lock<std::mutex> lock(shared_.mutex);
    return shared_.wake.wait_for(lock, std::chrono::milliseconds(ms),
                                 [this] { return shared_.stopRunning || shared_.quit; });
  }

 private:
  Shared& shared_;
};

// The engine's front end: notices become the service's signals on the GUI
// thread; a message or a password prompt waits there for the user.
class LinkService::FrontEnd : public LinkObserver {
 public:
  explicit FrontEnd(LinkService& service) : service_(service) {}

  void OnPasswordChanged(const std::string& password) override {
    const QByteArray bytes = QByteArray::fromStdString(password);
    Post([this, bytes] { emit service_.passwordAccepted(bytes); });
  }
  void OnIdentity(IdentityNotice notice) override {
    // Taken here, where the exchanging thread holds the engine.
    ControllerSession& session = *service_.session_;
    const QString line = notice == IdentityNotice::kAnswered
                             ? CoreText(IdentityLine(session.ControllerId(), session.Engine().Link()->rx.version))
                             : QString();
    Post([this, notice, line] { emit service_.identityChanged(notice, line); });
  }
  void OnPortState(bool open) override {
    Post([this, open] { emit service_.portStateChanged(open); });
  }
  void OnPortUnavailable() override {
    Post([this] { emit service_.portUnavailable(); });
  }
  void OnExchangeState(ExchangeNotice notice) override {
    Post([this, notice] { emit service_.exchangeStateChanged(notice); });
  }
  void ShowMessage(MessageIcon icon, const std::string& text) override {
    const QString message = CoreText(text);
    requests_.Ask(&service_, [this, icon, message] {
      if (service_.presenter_) service_.presenter_(icon, message);
      return true;
    });
  }
  bool PromptPassword(std::string* password) override {
    // The prompt writes into a copy the exchange thread may leave behind
    // when the service ends while the prompt is up.
    auto typed = std::make_shared<std::string>(*password);
    // With no prompt set the answer is false, like a refusal. `password` is written only on
    // acceptance, so otherwise the caller's text stays as it was.
    const bool accepted =
        requests_.Ask(&service_, [this, typed] { return service_.prompt_ && service_.prompt_(typed.get()); });
    if (accepted) *password = *typed;
    return accepted;
  }

  // No more questions to the GUI thread; one waiting is refused.
  void Shutdown() { requests_.Shutdown(); }

 private:
  // Notices and Finish() are queued to the same object, so a job's notices are delivered before
  // its finished() signal.
  template <class F>
  void Post(F&& call) {
    QMetaObject::invokeMethod(&service_, std::forward<F>(call), Qt::QueuedConnection);
  }

  LinkService& service_;
  GuiRequests requests_;
};

LinkService::LinkService(std::unique_ptr<ControllerSession> session, QObject* parent)
    : QObject(parent),
      session_(std::move(session)),
      shared_(std::make_shared<Shared>()),
      frontEnd_(std::make_unique<FrontEnd>(*this)) {
  session_->SetObserver(frontEnd_.get());
  thread_ = std::thread([this] { Run(); });
}

// The order matters: `quit` ends Run()'s loop, Shutdown() refuses an open question, and only then
// is the thread joined. Joining first would deadlock if the exchange thread were waiting for an
// answer from the thread blocked here. Jobs still queued are dropped without a finished().
LinkService::~LinkService() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->quit = true;
    shared_->queue.clear();
  }
  shared_->wake.notify_all();
  frontEnd_->Shutdown();
  thread_.join();
  session_->SetObserver(nullptr);
  for (auto& [id, callback] : callbacks_) disconnect(callback.cancelOnDestroy);
}

// ------------------------------------------------------------------ jobs

JobId LinkService::Submit(Job job) {
  JobId id = 0;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    id = shared_->nextId++;
    shared_->queue.push_back(Shared::Entry{id, std::move(job)});
  }
  shared_->wake.notify_all();
  CountPending(+1);
  return id;
}

JobId LinkService::Submit(Job job, QObject* context, std::function<void(int result)> done) {
  const JobId id = Submit(std::move(job));
  // The job may already be running, but its Finish() is queued to the GUI thread and so cannot
  // look for this entry before it is filled in.
  Callback& callback = callbacks_[id];
  callback.context = context;
  callback.done = std::move(done);
  if (context)
    callback.cancelOnDestroy = connect(context, &QObject::destroyed, this, [this, id] { Cancel(id); });
  return id;
}

// A queued job is erased here; a running one only gets its stop flag. A job that has ended while
// its Finish() is still queued matches neither, so the result is false and its end is told as
// usual.
bool LinkService::Cancel(JobId id) {
  bool dropped = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (auto it = shared_->queue.begin(); it != shared_->queue.end(); ++it) {
      if (it->id != id) continue;
      shared_->queue.erase(it);
      dropped = true;
      break;
    }
    if (!dropped && shared_->running == id) shared_->stopRunning = true;
  }
  shared_->wake.notify_all();
  if (!dropped) return false;
  if (auto it = callbacks_.find(id); it != callbacks_.end()) {
    disconnect(it->second.cancelOnDestroy);
    callbacks_.erase(it);
  }
  CountPending(-1);
  return true;
}

bool LinkService::Busy() const { return pending_ > 0; }

void LinkService::Finish(JobId id, int result) {
  // Not busy any more by the time anyone hears of the end (a callback may
  // close the window, or start the next job).
  CountPending(-1);
  emit finished(id, result);
  if (auto it = callbacks_.find(id); it != callbacks_.end()) {
    // Moved out and erased before the call, since `done` may submit or cancel jobs and so change
    // the map.
    Callback callback = std::move(it->second);
    callbacks_.erase(it);
    disconnect(callback.cancelOnDestroy);
    if (callback.context && callback.done) callback.done(result);
  }
}

// Signals only the change between idle and busy: 0 to 1 emits true, 1 to 2 nothing, 1 to 0 false.
void LinkService::CountPending(int change) {
  const bool before = pending_ > 0;
  pending_ += change;
  if ((pending_ > 0) != before) emit busyChanged(pending_ > 0);
}

// -------------------------------------------------------------- the poll

void LinkService::SetPoll(PollStep step, int intervalMs) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->poll = std::move(step);
    shared_->pollResumed = true;
    shared_->pollIntervalMs = intervalMs;
    shared_->nextPoll = Clock::now();
  }
  shared_->wake.notify_all();
}

std::unique_ptr<LinkService::PollPause> LinkService::PausePoll() { return std::make_unique<PollPause>(shared_); }

bool LinkService::PollActive() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->poll && shared_->pollPauses == 0;
}

// ------------------------------------------------------------ front end

void LinkService::SetMessagePresenter(std::function<void(MessageIcon icon, const QString& text)> present) {
  presenter_ = std::move(present);
}

void LinkService::SetPasswordPrompt(std::function<bool(std::string* password)> prompt) { prompt_ = std::move(prompt); }

// ------------------------------------------------------ exchange thread

void LinkService::Run() {
  Control control(*shared_);
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // The mutex is held except during waits, jobs and poll steps, and each wait is followed by a
  // fresh look at all conditions. Jobs come before the poll, so two queued jobs run with no poll
  // step between them.
  while (!shared_->quit) {
    if (!shared_->queue.empty()) {
      Shared::Entry entry = std::move(shared_->queue.front());
      shared_->queue.pop_front();
      shared_->running = entry.id;
      // Cleared under the lock that publishes the ID, so a stop meant for an earlier job cannot
      // reach this one.
      shared_->stopRunning = false;
      lock.unlock();
      const int result = entry.job(*session_, control);
      lock.lock();
      shared_->running = 0;
      shared_->stopRunning = false;
      shared_->nextPoll = Clock::now();
      shared_->pollResumed = true;
      QMetaObject::invokeMethod(this, [this, id = entry.id, result] { Finish(id, result); }, Qt::QueuedConnection);
      continue;
    }
    if (!shared_->poll || shared_->pollPauses > 0) {
      shared_->wake.wait(lock);
      continue;
    }
    if (Clock::now() < shared_->nextPoll) {
      shared_->wake.wait_until(lock, shared_->nextPoll);
      continue;
    }
    // Copied, because SetPoll() may replace the function while the step runs unlocked.
    const auto step = shared_->poll;
    const bool resumed = std::exchange(shared_->pollResumed, false);
    lock.unlock();
    step(*session_, resumed);
    lock.lock();
    // Counted from the end of the step: with an interval of 1000 ms and a step of 300 ms, steps
    // start about 1300 ms apart.
    shared_->nextPoll = Clock::now() + std::chrono::milliseconds(shared_->pollIntervalMs);
  }
}

}  // namespace orvanta::gui
