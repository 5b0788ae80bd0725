#pragma once
// What the window tests share: finding a window's controls by name, typing
// into them, answering message boxes instead of a user, and a simulated
// controller on a pseudo-terminal with the program's side of the link (link
// context, keys, serial channel) opened to it.
#include <QString>
#include <QWidget>
#include <QStringList>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/link_service.h"
#include "session/controller_session.h"
#include "link/serial/link_engine.h"
#include "sim/options.h"
#include "sim/pty_host.h"
#include "widgets/message_box.h"

namespace orvanta::gui::testing {

// How long a test waits at most for a condition that needs the line (or a
// worker thread): only a failing test ever waits that long, and a sanitizer
// build on a loaded machine of two cores is slow.
inline constexpr int kLineLimitMs = 60000;

// The child control called `name`; the test program stops when there is none.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no child %s", name);
  return child;
}

// Types `text` as key presses into whichever widget has the focus (`widget`
// when none has), non-ASCII characters too (QTest::keyClicks knows ASCII only).
void Type(QWidget* widget, const QString& text);

// While it lives, every message box is recorded and answered from a queue
// of answers (then with the default answer: Ok, or Yes for a question).
class MessageBoxScript {
 public:
  struct Shown {
    MessageIcon icon;
    QString text;
    MessageButtons buttons;
  };

  MessageBoxScript();
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  void Answer(MessageAnswer answer);  // queues the next answer
  std::vector<Shown> Boxes() const;
  QStringList Texts() const;
  int Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<MessageAnswer> answers_;
  std::vector<Shown> shown_;
};

// While it lives, the link service's exchange thread is held in a job of its
// own: the jobs submitted meanwhile stay queued, as behind a long exchange.
// Going, it lets the thread go on (the service must outlive it).
class LineHeld {
 public:
  explicit LineHeld(LinkService& link);
  ~LineHeld();
  LineHeld(const LineHeld&) = delete;
  LineHeld& operator=(const LineHeld&) = delete;

 private:
  std::shared_ptr<std::promise<void>> release_;
};

// A simulated controller and the program's side of the link to it.
class SimulatedController {
 public:
  explicit SimulatedController(const orvanta::sim::Options& options = {});
  ~SimulatedController();

  // False (with the reason in Error()) when the pseudo-terminal failed.
  bool Start();
  void Stop();
  const std::string& Error() const { return error_; }
  std::string DevicePath() const { return host_ ? host_->DevicePath() : std::string(); }
  orvanta::sim::PtyHost& Host() { return *host_; }

  // The program's side: a session with the key of `password` opened to
  // the controller; its engine.
  LinkEngine& Port(const std::string& password = "");
  // The same as the desktop program holds it: a link service over a session
  // with the key of `password`, opened to the controller.
  LinkService& Link(const std::string& password = "");

 private:
  orvanta::sim::Options options_;
  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::string error_;
  std::unique_ptr<ControllerSession> session_;
  std::unique_ptr<LinkService> link_;
};

}  // namespace orvanta::gui::testing
