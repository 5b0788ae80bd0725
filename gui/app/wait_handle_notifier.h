#pragma once
// Calls `ready` on the GUI thread whenever a platform wait handle becomes
// ready (a readable descriptor on Linux, a signalled event object on
// Windows), through the event loop: no polling. The notifier is a child of
// `parent`; nullptr when the handle is -1 (nothing to watch).
#include <QObject>
#include <cstdint>
#include <functional>

namespace orvanta::gui {

QObject* NotifyWhenReady(intptr_t handle, QObject* parent, std::function<void()> ready);

}  // namespace orvanta::gui
