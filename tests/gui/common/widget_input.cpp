/*
 * Sends a press and a release for each character straight to the focused widget, looked up again
 * every time because a key may move the focus.
 */
#include "common/widget_input.h"

#include <QApplication>
#include <QKeyEvent>

namespace orvanta::gui::testing {

void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    // Only ASCII gets a key code, that of its upper case: 'a' gives 0x41. Other characters go with
    // key 0 and are carried by the event's text.
    const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

}  // namespace orvanta::gui::testing
