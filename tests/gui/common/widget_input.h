#pragma once
// Finding a window's controls by name and typing into them, as a user would.
#include <QString>
#include <QWidget>

namespace orvanta::gui::testing {

// The child control called `name`; the test program stops when there is none.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no child %s", name);
  return child;
}

// Types `text` as key presses into whichever widget has the focus (`widget`
// when none has), non-ASCII characters too (QTest::keyClicks knows ASCII only).
void Type(QWidget* widget, const QString& text);

}  // namespace orvanta::gui::testing
