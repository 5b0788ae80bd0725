#include "app/serial_port_monitor.h"

#include <QSocketNotifier>
#include <string>
#include <vector>

#if defined(__linux__) && defined(ORVANTA_HAVE_UDEV)
#include <libudev.h>

struct CSerialPortMonitor::Udev {
  udev* context = nullptr;
  udev_monitor* monitor = nullptr;
  QSocketNotifier* notifier = nullptr;

  ~Udev() {
    if (monitor) udev_monitor_unref(monitor);
    if (context) udev_unref(context);
  }
};

CSerialPortMonitor::CSerialPortMonitor(orvanta::CPortSettle* settle, QObject* parent)
    : QObject(parent), udev_(std::make_unique<Udev>()), settle_(settle) {
  udev_->context = udev_new();
  if (!udev_->context) return;
  udev_->monitor = udev_monitor_new_from_netlink(udev_->context, "udev");
  if (!udev_->monitor || udev_monitor_filter_add_match_subsystem_devtype(udev_->monitor, "tty", nullptr) < 0 ||
      udev_monitor_enable_receiving(udev_->monitor) < 0) {
    if (udev_->monitor) udev_monitor_unref(udev_->monitor);
    udev_->monitor = nullptr;
    return;
  }
  udev_->notifier = new QSocketNotifier(udev_monitor_get_fd(udev_->monitor), QSocketNotifier::Read, this);
  connect(udev_->notifier, &QSocketNotifier::activated, this, &CSerialPortMonitor::OnDeviceEvent);
}

bool CSerialPortMonitor::IsWatching() const { return udev_ && udev_->monitor; }

void CSerialPortMonitor::OnDeviceEvent() {
  udev_device* device = udev_monitor_receive_device(udev_->monitor);
  if (!device) return;
  const char* action = udev_device_get_action(device);
  const char* node = udev_device_get_devnode(device);
  std::vector<std::string> names;
  if (node) names.emplace_back(node);
  for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device); link;
       link = udev_list_entry_get_next(link))
    names.emplace_back(udev_list_entry_get_name(link));
  const std::string what = action ? action : "";
  udev_device_unref(device);
  if (names.empty() || (what != "add" && what != "remove")) return;
  if (what == "add") {
    settle_->Appeared(names);
  } else {
    settle_->Removed(names);
  }
  emit PortsChanged();
}

#else

struct CSerialPortMonitor::Udev {};

CSerialPortMonitor::CSerialPortMonitor(orvanta::CPortSettle* settle, QObject* parent)
    : QObject(parent), settle_(settle) {
  (void)settle_;
}

bool CSerialPortMonitor::IsWatching() const { return false; }

void CSerialPortMonitor::OnDeviceEvent() {}

#endif

CSerialPortMonitor::~CSerialPortMonitor() = default;
