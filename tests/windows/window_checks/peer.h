#pragma once
// The window checks' side of the talk with the Linux side of the test
// (tests/windows/window_checks_run.h), which holds the simulated controllers
// and looks at what they received: each side tells the other what happened
// by a file named after the event in a shared folder (ORVANTA_CHECK_PEER),
// written whole before it appears, so a file that is there is complete.
#include <QByteArray>
#include <QString>

namespace orvanta::gui::checks {

// Generous: the Linux side may be a sanitizer build on a loaded machine.
inline constexpr int kPeerLimitMs = 120000;

// Tells the Linux side that `event` happened; `content` goes with it.
bool Tell(const QString& event, const QByteArray& content = {});
// Waits (events running) until the Linux side has told `event`; false when
// it did not within `limitMs`.
bool Heard(const QString& event, int limitMs = kPeerLimitMs);
// What the Linux side told with `event` (empty when it has not).
QByteArray Told(const QString& event);
// A file of the shared folder, for what the check writes for the Linux side
// to compare (exports, a list).
QString SharedFile(const QString& name);

}  // namespace orvanta::gui::checks
