// A descriptor that becomes readable, through Qt's socket notifier.
#include <QSocketNotifier>

#include "app/wait_handle_notifier.h"

namespace orvanta::gui {

QObject* NotifyWhenReady(intptr_t handle, QObject* parent, std::function<void()> ready) {
  if (handle < 0) return nullptr;
  auto* notifier = new QSocketNotifier(qintptr(handle), QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent, [ready = std::move(ready)] { ready(); });
  return notifier;
}

}  // namespace orvanta::gui
