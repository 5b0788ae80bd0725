/*
 * Builds the masked input field with its limits, and trims a password to the text shown for a key.
 */
#include "app/password_field.h"

#include "widgets/cp1251_text.h"

namespace orvanta::gui {

QLineEdit* MakePasswordField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setEchoMode(QLineEdit::Password);
  field->setMaxLength(kPasswordLength);
  field->setValidator(new Cp1251Validator(field));
  return field;
}

QString PasswordShownForKey(const QString& password) {
  // Cut first, then strip: a space at position 16 is dropped even when more text follows it.
  QString shown = password.left(kPasswordLength);
  while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
  return shown;
}

}  // namespace orvanta::gui
