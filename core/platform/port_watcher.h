#pragma once
// Serial ports plugged in and out while a program runs, for windows that
// keep a port list. The watcher hands its owner a handle that the owner's
// event loop waits on (no polling): on Linux a file descriptor that becomes
// readable (udev's monitor socket), on Windows an event object that becomes
// signalled (a change of the registry's SERIALCOMM list). When it is ready the
// owner takes what changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvanta::platform {

struct PortEvent {
  bool appeared = false;           // false: the port went away
  std::vector<std::string> names;  // device node and its links (Linux), or "COMn" (Windows)
};

class PortWatcher {
 public:
  virtual ~PortWatcher() = default;
  // The descriptor or event handle to wait on; -1 when ports cannot be
  // watched here (no udev, a container without device events).
  virtual intptr_t WaitHandle() const = 0;
  // The changes since the last call. Call it when the handle is ready; it
  // arms the handle again.
  virtual std::vector<PortEvent> TakeEvents() = 0;
};

std::unique_ptr<PortWatcher> MakePortWatcher();

}  // namespace orvanta::platform
