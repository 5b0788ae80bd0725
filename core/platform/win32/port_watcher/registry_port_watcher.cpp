// Serial ports plugged in and out on Windows: the system keeps the present
// COM ports in HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, and a change of that key
// signals an event object (RegNotifyChangeKeyValue); the list is then read
// again and compared with the one before.
#include <windows.h>

#include <algorithm>
#include <set>

#include "link/serial/port_list.h"
#include "platform/port_watcher.h"

namespace orvanta::platform {
namespace {

std::set<std::string> PresentPorts() {
  std::set<std::string> names;
  for (const SerialPortInfo& port : ListSerialPorts()) names.insert(port.path);
  return names;
}

class RegistryPortWatcher final : public PortWatcher {
 public:
  RegistryPortWatcher() {
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP", 0, KEY_NOTIFY, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    known_ = PresentPorts();
    if (!event_ || !Arm()) Release();
  }
  ~RegistryPortWatcher() override { Release(); }

  intptr_t WaitHandle() const override { return event_ ? reinterpret_cast<intptr_t>(event_) : -1; }

  std::vector<PortEvent> TakeEvents() override {
    std::vector<PortEvent> events;
    if (!event_) return events;
    Arm();  // before reading, so a change while reading signals again
    const std::set<std::string> now = PresentPorts();
    for (const std::string& name : now)
      if (!known_.count(name)) events.push_back(PortEvent{true, {name}});
    for (const std::string& name : known_)
      if (!now.count(name)) events.push_back(PortEvent{false, {name}});
    known_ = now;
    return events;
  }

 private:
  // SERIALCOMM itself may not exist while no port is present: its parent
  // key is watched with its subtree.
  bool Arm() {
    return RegNotifyChangeKeyValue(key_, TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, event_, TRUE) ==
           ERROR_SUCCESS;
  }
  void Release() {
    if (key_) RegCloseKey(key_);
    if (event_) CloseHandle(event_);
    key_ = nullptr;
    event_ = nullptr;
  }

  HKEY key_ = nullptr;
  HANDLE event_ = nullptr;
  std::set<std::string> known_;
};

}  // namespace

std::unique_ptr<PortWatcher> MakePortWatcher() { return std::make_unique<RegistryPortWatcher>(); }

}  // namespace orvanta::platform
