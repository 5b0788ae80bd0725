/*
 * Hands out the queued ports front to back, one per call, until none is left or stop is set.
 */
#include "provisioning/given_ports.h"

namespace orvanta::provisioning {

std::optional<std::string> GivenPorts::NextPort(const std::atomic<bool>& stop) {
  if (stop.load() || ports_.empty()) return std::nullopt;
  std::string port = std::move(ports_.front());
  ports_.pop_front();
  return port;
}

}  // namespace orvanta::provisioning
