#pragma once
// The ports named on the command line, one controller each, in turn. A named
// port is not watched: it may be a fixed port that never goes away, so the
// next one is taken as soon as its controller is done.
#include <deque>
#include <string>
#include <vector>

#include "provisioning/port_source.h"

namespace orvanta::provisioning {

class GivenPorts final : public PortSource {
 public:
  explicit GivenPorts(const std::vector<std::string>& ports) : ports_(ports.begin(), ports.end()) {}
  std::optional<std::string> NextPort(const std::atomic<bool>& stop) override;
  bool WaitGone(const std::string&, const std::atomic<bool>& stop) override { return !stop.load(); }

 private:
  std::deque<std::string> ports_;
};

}  // namespace orvanta::provisioning
