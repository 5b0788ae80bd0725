#pragma once
// A push button with an object name (for tests and the accessibility walk)
// that never turns into the dialog's default button by taking the focus:
// Enter in a window's edits must not start a run.
#include <QPushButton>
#include <QString>

namespace orvanta::gui {

inline QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace orvanta::gui
