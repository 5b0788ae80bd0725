// An event object that becomes signalled, through Qt's Windows event notifier.
#include <windows.h>

#include <QWinEventNotifier>

#include "app/wait_handle_notifier.h"

namespace orvanta::gui {

QObject* NotifyWhenReady(intptr_t handle, QObject* parent, std::function<void()> ready) {
  if (handle == -1) return nullptr;
  auto* notifier = new QWinEventNotifier(reinterpret_cast<HANDLE>(handle), parent);
  QObject::connect(notifier, &QWinEventNotifier::activated, parent, [ready = std::move(ready)] { ready(); });
  return notifier;
}

}  // namespace orvanta::gui
