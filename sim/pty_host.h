#pragma once
// Runs a simulated controller on a pseudo-terminal in a thread of its own:
// the program opens DevicePath() like a serial port. The slave side is kept
// open in raw mode by the host, so the program's bytes pass unchanged and the
// line settings survive the program closing and reopening the port.
//
// DevicePath() is a link of this host's own to the pseudo-terminal: while the
// host is stopped it leads nowhere, as an unplugged USB port's device node is
// gone. A program still polling it then finds no port, and never the
// pseudo-terminal of another host that the system gave the freed number.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "sim/clock.h"
#include "sim/controller.h"
#include "sim/options.h"
#include "sim/pacer.h"

namespace orvanta::sim {

class PtyHost {
 public:
  // `clock` (kept by reference) drives the controller; none: the steady clock.
  // Output pacing always follows real time.
  explicit PtyHost(const Options& options, const Clock* clock = nullptr);
  ~PtyHost();
  PtyHost(const PtyHost&) = delete;
  PtyHost& operator=(const PtyHost&) = delete;

  // Opens the pseudo-terminal and starts the thread; false with a reason.
  bool Start(std::string* error = nullptr);
  // Stops the thread and closes the pseudo-terminal. Also done on destruction.
  void Stop();
  // The port to open: this host's link to its pseudo-terminal, the same
  // after a restart; empty before the first Start.
  const std::string& DevicePath() const { return path_; }
  // The pseudo-terminal itself, e.g. "/dev/pts/3"; empty while stopped.
  const std::string& TerminalPath() const { return terminal_; }

  // Calls `f` with the controller while the host is not touching it.
  template <class F>
  auto Inspect(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(std::as_const(*controller_));
  }
  // Calls `f` with the controller to change it (SetFaults), likewise.
  template <class F>
  auto Modify(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(*controller_);
  }
  // Makes the thread look at the clock now (after a test moved a manual clock).
  void Wake();

 private:
  void Run();
  bool Link(const std::string& terminal, std::string* error);

  SteadyClock steady_;
  const Clock& clock_;
  std::mutex mutex_;
  std::unique_ptr<Controller> controller_;
  Pacer pacer_;
  std::string linkDirectory_;  // private to this host, made at the first Start
  std::string path_;
  std::string terminal_;
  int master_ = -1;
  int slave_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  bool stop_ = false;  // guarded by mutex_
};

}  // namespace orvanta::sim
