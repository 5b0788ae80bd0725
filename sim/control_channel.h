#pragma once
// The control channel of orvanta-sim: a FIFO at a path of the user's choice,
// read line by line on a thread of its own; each line is a command of
// control_commands.h applied to the host's controller. A line that is no
// command is reported on stderr and changes nothing. Any number of writers
// may come and go (`echo "ignition on" > PATH`).
#include <string>
#include <thread>

namespace orvanta::sim {

class PtyHost;

class ControlChannel {
 public:
  explicit ControlChannel(PtyHost& host) : host_(host) {}
  ~ControlChannel();
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // Makes the FIFO (or takes one already at `path`) and starts reading;
  // false with the reason when `path` is something else or cannot be made.
  bool Start(const std::string& path, std::string* error);
  // Stops reading; the FIFO is removed when this channel made it.
  void Stop();

 private:
  void Run();

  PtyHost& host_;
  std::string path_;
  bool made_ = false;
  int fd_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace orvanta::sim
