/*
 * Turns device notices into calls on the settle record and a portsChanged signal. The notifier
 * calls OnDeviceEvent when the watcher's handle is ready; without a notifier IsWatching() is
 * false. The settle record must not be null and has to outlive the monitor.
 */
#include "app/serial_port_monitor.h"

#include "app/wait_handle_notifier.h"
#include "platform/port_watcher.h"

namespace orvanta::gui {

SerialPortMonitor::SerialPortMonitor(orvanta::PortSettle* settle, QObject* parent)
    : QObject(parent), watcher_(orvanta::platform::MakePortWatcher()), settle_(settle) {
  notifier_ = NotifyWhenReady(watcher_->WaitHandle(), this, [this] { OnDeviceEvent(); });
}

SerialPortMonitor::~SerialPortMonitor() {
  // The notifier watches the watcher's handle: gone before the handle closes.
  delete notifier_;
}

bool SerialPortMonitor::IsWatching() const { return notifier_ != nullptr; }

void SerialPortMonitor::OnDeviceEvent() {
  const std::vector<orvanta::platform::PortEvent> events = watcher_->TakeEvents();
  if (events.empty()) return;
  for (const orvanta::platform::PortEvent& event : events) {
    if (event.appeared) {
      settle_->Appeared(event.names);
    } else {
      settle_->Removed(event.names);
    }
  }
  // Sent once per batch and after settle_ is updated, so receivers that ask for settling times
  // find the new ports.
  emit portsChanged();
}

}  // namespace orvanta::gui
