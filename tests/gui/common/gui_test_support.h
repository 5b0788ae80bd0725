#pragma once
// What the window tests share: finding a window's controls by name, typing
// into them, answering message boxes instead of a user (widget_input.h,
// message_box_script.h: those build for Windows too), and a simulated
// controller on a pseudo-terminal with the program's side of the link (link
// context, keys, serial channel) opened to it.
#include <future>
#include <memory>
#include <string>

#include "common/message_box_script.h"
#include "common/widget_input.h"
#include "link/link_service.h"
#include "session/controller_session.h"
#include "link/serial/link_engine.h"
#include "sim/options.h"
#include "sim/pty_host.h"

namespace orvanta::gui::testing {

// How long a test waits at most for a condition that needs the line (or a
// worker thread): only a failing test ever waits that long, and a sanitizer
// build on a loaded machine of two cores is slow.
inline constexpr int kLineLimitMs = 60000;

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
