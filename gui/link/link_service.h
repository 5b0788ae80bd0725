#pragma once
// The desktop program's one connection to the controller. It owns the core's
// session and the exchange thread: every exchange of every window runs there
// as a job, one at a time and in the order submitted, and the keep-alive poll
// runs there too whenever no job is queued and nobody has paused it. The GUI
// thread never waits for an exchange: it submits a job and hears the end as
// the finished() signal (or a callback on a context object); values a job
// produces on its way reach a window through a Handoff.
//
// The engine's notices arrive as queued signals. Its messages and its
// password prompt need the user's answer: the exchange thread waits for the
// GUI thread then, never the other way round.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <functional>
#include <memory>
#include <thread>

#include "link/serial/link_observer.h"
#include "session/controller_session.h"

namespace orvanta::gui {

using JobId = quint64;

// What a job sees of its own state on the exchange thread.
class JobControl {
 public:
  virtual ~JobControl() = default;
  // The job's owner asked it to stop (or the program ends): the job returns
  // before its next step, so nothing more is sent for a window that has gone.
  virtual bool StopRequested() const = 0;
  // Waits up to `ms` between two steps; true when a stop came meanwhile.
  virtual bool Pause(int ms) = 0;
};

// A job: one or more exchanges on the session. Its result follows the
// engine's convention (positive: success).
using Job = std::function<int(ControllerSession& session, JobControl& control)>;

class LinkService : public QObject {
  struct Shared;

  Q_OBJECT
 public:
  explicit LinkService(std::unique_ptr<ControllerSession> session, QObject* parent = nullptr);
  // Stops the job under way between two of its steps, answers a pending
  // message or prompt as refused, and ends the exchange thread.
  ~LinkService() override;

  // --- Jobs ---
  JobId Submit(Job job);
  // The same; `done` runs on `context`'s thread once the job has ended,
  // unless `context` has gone or the job was cancelled. A context that is
  // destroyed cancels its jobs.
  JobId Submit(Job job, QObject* context, std::function<void(int result)> done);
  // Drops a queued job (true: it will never run and nobody hears of it), or
  // asks a running one to stop (false: its end is told as usual).
  bool Cancel(JobId id);
  // A job is queued or under way.
  bool Busy() const;

  // --- The keep-alive poll ---
  // `step` runs on the exchange thread every `intervalMs` while no job is
  // queued or running and the poll is not paused; null ends the poll.
  // `resumed` is true for the first step after a job or a pause (and the
  // very first): the poll starts afresh then, as it did when it was a worker
  // of its own that every exchange stopped and started again.
  using PollStep = std::function<void(ControllerSession& session, bool resumed)>;
  void SetPoll(PollStep step, int intervalMs);
  // Pauses the poll while it lives (tool windows hold one). It may outlive
  // the service.
  class PollPause;
  std::unique_ptr<PollPause> PausePoll();
  // The poll is set and not paused.
  bool PollActive() const;

  // --- The front end of the engine, on the GUI thread ---
  // Shows an engine message to the user (a message box).
  void SetMessagePresenter(std::function<void(MessageIcon icon, const QString& text)> present);
  // Asks for the password: gets the text typed last time (Windows-1251) and
  // returns false when the user refuses.
  void SetPasswordPrompt(std::function<bool(std::string* password)> prompt);

  // The session, for what the GUI thread may look at without an exchange
  // (port name, controller ID, byte counts). Exchanges go through jobs.
  ControllerSession& Session() { return *session_; }
  const ControllerSession& Session() const { return *session_; }

 signals:
  void finished(orvanta::gui::JobId id, int result);
  // Busy() changed.
  void busyChanged(bool busy);
  // The engine's notices (see EngineFrontEnd). `identityLine` is the
  // controller's identity, taken on the exchange thread when it answered.
  void identityChanged(orvanta::IdentityNotice notice, const QString& identityLine);
  void portStateChanged(bool open);
  // The port could not be opened or written during an exchange that tells
  // its failures (the poll's own failures are its own business). It is not a
  // message: whoever watches the port says so without holding the line.
  void portUnavailable();
  void exchangeStateChanged(orvanta::ExchangeNotice notice);
  // A password typed at the prompt opened the controller (Windows-1251).
  void passwordAccepted(const QByteArray& password);

 private:
  class FrontEnd;
  class Control;
  struct Callback {
    QPointer<QObject> context;
    std::function<void(int)> done;
    QMetaObject::Connection cancelOnDestroy;
  };

  // The exchange thread.
  void Run();
  // On the GUI thread.
  void Finish(JobId id, int result);
  void CountPending(int change);

  std::unique_ptr<ControllerSession> session_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::function<void(MessageIcon, const QString&)> presenter_;
  std::function<bool(std::string*)> prompt_;
  // GUI thread: jobs submitted and not yet finished or dropped, and the
  // callbacks of those submitted with a context.
  int pending_ = 0;
  std::map<JobId, Callback> callbacks_;
  std::thread thread_;
};

class LinkService::PollPause {
 public:
  explicit PollPause(std::shared_ptr<Shared> shared);
  ~PollPause();
  PollPause(const PollPause&) = delete;
  PollPause& operator=(const PollPause&) = delete;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace orvanta::gui
