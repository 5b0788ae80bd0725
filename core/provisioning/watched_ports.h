#pragma once
// Controllers plugged into this machine while the run waits: the serial
// ports that appear, each handed out once it has settled (see
// shell/port_settle.h), and told gone when it disappears. The system's port
// watcher says what changed; where it cannot watch (no udev, a container
// without device events) the port list is compared every half second.
// Ports present before the run started are not controllers of the run.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/port_watcher.h"
#include "provisioning/port_source.h"
#include "shell/port_settle.h"

namespace orvanta::provisioning {

class WatchedPorts final : public PortSource {
 public:
  // `watcher` may be null: the port list is compared instead.
  explicit WatchedPorts(std::unique_ptr<platform::PortWatcher> watcher);

  void Listen(RunEvents& events) override { events_ = &events; }
  std::optional<std::string> NextPort(const std::atomic<bool>& stop) override;
  bool WaitGone(const std::string& port, const std::atomic<bool>& stop) override;

 private:
  bool Watching() const { return watcher_ && watcher_->WaitHandle() != -1; }
  // What changed since the last look, waiting at most one look's interval.
  std::vector<platform::PortEvent> Changes();
  std::vector<platform::PortEvent> ListChanges();
  // Records the changes: appeared ports queue up, gone ones leave the queue.
  // Returns whether `port` is among the gone ones.
  bool Take(const std::vector<platform::PortEvent>& events, const std::string& port);

  std::unique_ptr<platform::PortWatcher> watcher_;
  PortSettle settle_;
  std::set<std::string> listed_;  // the port list at the last look (without a watcher)
  std::deque<std::string> appeared_;
  RunEvents* events_ = nullptr;
};

}  // namespace orvanta::provisioning
