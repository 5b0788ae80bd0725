/*
 * Filters each typed key before QLineEdit sees it, and checks the whole text when the focus
 * leaves. A key passes the advance key, the allowed set and the sign rule in turn; only then is it
 * inserted, and the sign and length rules act on the new text.
 */
#include "widgets/filtered_edit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

#include "widgets/hint_window.h"

namespace orvanta::gui {

FilteredEdit::FilteredEdit(QWidget* parent) : QLineEdit(parent), hint_(std::make_unique<HintWindow>(this)) {}

// Defined here because the unique_ptr needs the complete HintWindow, which the header only
// declares.
FilteredEdit::~FilteredEdit() = default;

void FilteredEdit::FocusNext() { focusNextChild(); }

// A second sign is accepted only when it replaces the first: the selection
// starts at the first character and covers the sign already there.
bool FilteredEdit::SignAllowed() const {
  const QString current = text();
  if (!current.contains(QLatin1Char('+')) && !current.contains(QLatin1Char('-'))) return true;
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
  const int outside = int(current.size()) - (end - start);
  return start == 0 && end >= outside;
}

// "12-" becomes "-12". If the text holds several signs, the last one stays: "-1+2" becomes "+12".
void FilteredEdit::MoveSignToFront() {
  QString current = text();
  QChar sign;
  QString rest;
  for (QChar c : current) {
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) sign = c;
    else rest += c;
  }
  if (sign.isNull()) return;
  setText(sign + rest);
  setCursorPosition(int(text().size()));
}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool character = typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // Backspace carries a one-character text too, but not a printable one, so it goes straight to
  // the base class.
  if (!character || !typed.at(0).isPrint()) {
    QLineEdit::keyPressEvent(event);  // Backspace, arrows, shortcuts
    return;
  }
  const QChar c = typed.at(0);
  // Tested before the allowed set, so it moves on even when that set lacks it, and it is not
  // inserted.
  if (c == advanceKey) {
    FocusNext();
    return;
  }
  if (!allowed_.isEmpty() && !allowed_.contains(c)) {
    QApplication::beep();
    return;
  }
  if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && oneSignOnly && !SignAllowed()) {
    QApplication::beep();
    return;
  }
  QLineEdit::keyPressEvent(event);
  if (signToFront) MoveSignToFront();
  if (maximumLength >= 0 && text().size() >= maximumLength) FocusNext();
}

void FilteredEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Moving to the dialog's Cancel button skips the check.
  if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
    if (auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget())) {
      if (box->buttonRole(button) == QDialogButtonBox::RejectRole) return;
    }
    if (button->objectName() == QLatin1String("cancel")) return;
  }
  if (!check) return;
  QString corrected = text();
  const QString message = check->Check(corrected);
  // A correction is written back even when a message follows.
  setText(corrected);
  if (message.isEmpty()) {
    hint_->Hide();
    return;
  }
  // Takes the focus back and selects everything, so that typing replaces the refused text.
  setFocus();
  selectAll();
  hint_->Hide();
  hint_->Show(this, message);
}

}  // namespace orvanta::gui
