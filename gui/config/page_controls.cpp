#include "config/page_controls.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace orvanta::gui {

QLineEdit* NewDigitEdit(QWidget* parent, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

void SetChecked(QAbstractButton* button, bool checked) {
  const QSignalBlocker block(button);
  button->setChecked(checked);
}

void SetIndex(QComboBox* combo, int index) {
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(index);
}

}  // namespace orvanta::gui

#include <QButtonGroup>

namespace orvanta::gui {

void SelectRadio(QButtonGroup* group, int id) {
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) SetChecked(button, group->id(button) == id);
  group->setExclusive(true);
}

}  // namespace orvanta::gui
