#pragma once
// A serial device that has just appeared is not ready at once: udev is still
// applying its permissions and links, and a modem manager may be probing it.
// The program gives such a port a settling time before it opens it. The
// hot-plug monitor records every device that appears under each of its
// names; whoever is about to open a port asks how long to wait.
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace orvanta {

class PortSettle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kSettleTime{1000};

  // A device appeared at `now` under these names (its device node and links).
  void Appeared(const std::vector<std::string>& names, Clock::time_point now = Clock::now());
  // The device under these names is gone: nothing to wait for any more.
  void Removed(const std::vector<std::string>& names);
  // How long to wait before opening `portName` (a device path or a link to
  // one); zero when it did not appear lately.
  std::chrono::milliseconds Remaining(const std::string& portName, Clock::time_point now = Clock::now()) const;

 private:
  struct Appearance {
    std::string name;
    Clock::time_point at;
  };
  mutable std::mutex mutex_;
  std::vector<Appearance> appeared_;
};

}  // namespace orvanta
