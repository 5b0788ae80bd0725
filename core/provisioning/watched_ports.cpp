#include "provisioning/watched_ports.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "link/serial/port_list.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#endif

namespace orvanta::provisioning {
namespace {

constexpr std::chrono::milliseconds kLookInterval{500};
// Stop is noticed within this time while a port settles.
constexpr std::chrono::milliseconds kSettleSlice{100};

// Whether the watcher's handle became ready within `ms`.
bool WaitReady(intptr_t handle, int ms) {
#ifdef _WIN32
  return WaitForSingleObject(reinterpret_cast<HANDLE>(handle), DWORD(ms)) == WAIT_OBJECT_0;
#else
  // A timeout (0) and a failed or interrupted poll (-1) both read as not ready; the callers' loops
  // simply look again.
  pollfd fd{int(handle), POLLIN, 0};
  return ::poll(&fd, 1, ms) > 0;
#endif
}

std::set<std::string> ListedPorts() {
  std::set<std::string> ports;
  for (const SerialPortInfo& port : ListSerialPorts()) ports.insert(port.path);
  return ports;
}

bool Exists(const std::string& port) {
#ifdef _WIN32
  const std::set<std::string> ports = ListedPorts();
  return ports.contains(port);
#else
  std::error_code ec;
  // With the error_code overload a failed check does not throw and reads as an absent port.
  return std::filesystem::exists(port, ec);
#endif
}

}  // namespace

WatchedPorts::WatchedPorts(std::unique_ptr<platform::PortWatcher> watcher) : watcher_(std::move(watcher)) {
  // The baseline for the first comparison: ports already listed now produce no appeared event.
  if (!Watching()) listed_ = ListedPorts();
}

std::vector<platform::PortEvent> WatchedPorts::ListChanges() {
  std::this_thread::sleep_for(kLookInterval);
  const std::set<std::string> now = ListedPorts();
  std::vector<platform::PortEvent> events;
  // With A and B listed before and B and C now, this reports C as appeared and the next loop A as
  // gone.
  for (const std::string& port : now)
    if (!listed_.contains(port)) events.push_back({true, {port}});
  for (const std::string& port : listed_)
    if (!now.contains(port)) events.push_back({false, {port}});
  listed_ = now;
  return events;
}

std::vector<platform::PortEvent> WatchedPorts::Changes() {
  if (!Watching()) return ListChanges();
  if (!WaitReady(watcher_->WaitHandle(), int(kLookInterval.count()))) return {};
  return watcher_->TakeEvents();
}

// Events are applied in order, so a port that appears and vanishes within one batch leaves the
// queue again. The first name of an event is queued, but a removal matches on any of its names.
bool WatchedPorts::Take(const std::vector<platform::PortEvent>& events, const std::string& port) {
  bool gone = false;
  for (const platform::PortEvent& event : events) {
    if (event.names.empty()) continue;
    if (event.appeared) {
      settle_.Appeared(event.names);
      appeared_.push_back(event.names.front());
      continue;
    }
    settle_.Removed(event.names);
    std::erase_if(appeared_, [&](const std::string& name) {
      return std::find(event.names.begin(), event.names.end(), name) != event.names.end();
    });
    gone = gone || std::find(event.names.begin(), event.names.end(), port) != event.names.end();
  }
  return gone;
}

std::optional<std::string> WatchedPorts::NextPort(const std::atomic<bool>& stop) {
  while (!stop.load()) {
    if (!appeared_.empty()) {
      // The port stays at the front while it settles; Take is not called meanwhile, so pop_front
      // removes this same port. An unplugging in that time is caught by Exists.
      const std::string port = appeared_.front();
      // Freshly appeared devices are given their settling time before they are opened.
      for (auto left = settle_.Remaining(port); left.count() > 0 && !stop.load(); left = settle_.Remaining(port))
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(left, kSettleSlice));
      if (stop.load()) break;
      appeared_.pop_front();
      if (Exists(port)) return port;
      continue;
    }
    Take(Changes(), "");
  }
  return std::nullopt;
}

bool WatchedPorts::WaitGone(const std::string& port, const std::atomic<bool>& stop) {
  while (!stop.load()) {
    if (!Exists(port) || Take(Changes(), port)) {
      if (events_) events_->ControllerGone(port);
      return true;
    }
  }
  return false;
}

}  // namespace orvanta::provisioning
