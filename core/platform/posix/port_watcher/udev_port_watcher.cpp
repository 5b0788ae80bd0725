// Serial ports plugged in and out, from udev's monitor of the tty subsystem.
#include <libudev.h>

#include "platform/port_watcher.h"

namespace orvanta::platform {
namespace {

// Owns the udev context and its monitor. A null monitor_ is the one sign of failed setup:
// WaitHandle then gives -1 and TakeEvents an empty list.
class UdevPortWatcher final : public PortWatcher {
 public:
  UdevPortWatcher() {
    context_ = udev_new();
    if (!context_) return;
    monitor_ = udev_monitor_new_from_netlink(context_, "udev");
    // The filter is set before receiving is enabled, so events of other subsystems do not reach
    // the queue.
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
      if (monitor_) udev_monitor_unref(monitor_);
      monitor_ = nullptr;
    }
  }
  ~UdevPortWatcher() override {
    if (monitor_) udev_monitor_unref(monitor_);
    if (context_) udev_unref(context_);
  }

  intptr_t WaitHandle() const override { return monitor_ ? udev_monitor_get_fd(monitor_) : -1; }

  std::vector<PortEvent> TakeEvents() override {
    std::vector<PortEvent> events;
    if (!monitor_) return events;
    // The monitor's socket does not block: every queued device event is taken.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
      const char* action = udev_device_get_action(device);
      const std::string what = action ? action : "";
      PortEvent event;
      event.appeared = what == "add";
      if (const char* node = udev_device_get_devnode(device)) event.names.emplace_back(node);
      // The links follow the device node, so a port known by its by-id name can be matched as
      // well.
      for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device); link;
           link = udev_list_entry_get_next(link))
        event.names.emplace_back(udev_list_entry_get_name(link));
      // Released only after the names are read, because udev's strings belong to the device.
      udev_device_unref(device);
      // Other actions, such as "change", are dropped; with `appeared` false they would pass for a
      // removal.
      if (!event.names.empty() && (what == "add" || what == "remove")) events.push_back(std::move(event));
    }
    return events;
  }

 private:
  udev* context_ = nullptr;
  udev_monitor* monitor_ = nullptr;
};

}  // namespace

std::unique_ptr<PortWatcher> MakePortWatcher() { return std::make_unique<UdevPortWatcher>(); }

}  // namespace orvanta::platform
