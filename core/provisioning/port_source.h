#pragma once
// Where the controllers of a run come from: ports that appear (a controller
// was plugged in) and go (it was unplugged), or chosen ports where a
// controller starts and stops answering. The run asks for the next port,
// works on it, and waits for it to go before it asks again. The front ends
// watch the system's ports or ask the ports they were given; tests hand
// ports of simulated controllers in.
#include <atomic>
#include <optional>
#include <string>

#include "provisioning/run_events.h"

namespace orvanta::provisioning {

class PortSource {
 public:
  virtual ~PortSource() = default;
  // Where to tell that a controller is gone or awaited (the run's events),
  // before the first NextPort.
  virtual void Listen(RunEvents& events) { (void)events; }
  // The next port a controller is on, once it may be opened; none when no
  // more will come or `stop` was set meanwhile.
  virtual std::optional<std::string> NextPort(const std::atomic<bool>& stop) = 0;
  // Returns when the controller on `port` is gone (true) or `stop` was set
  // (false).
  virtual bool WaitGone(const std::string& port, const std::atomic<bool>& stop) = 0;
};

}  // namespace orvanta::provisioning
