#include "config/page_controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>

namespace orvanta::gui {

namespace {

// Refuses typed characters other than digits, with a beep. Unlike a
// validator it leaves the rest of the text alone, so a "---" shown for an
// empty value can be deleted character by character.
class DigitKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                         !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      if (typed && (text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9'))) {
        QApplication::beep();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QLineEdit* NewDigitEdit(QWidget* parent, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->installEventFilter(new DigitKeyFilter(edit));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

QString SpokenName(std::initializer_list<QString> parts) {
  QStringList words;
  int left = int(parts.size());
  for (QString part : parts) {
    part = part.trimmed();
    if (--left > 0 && part.endsWith(QLatin1Char(':'))) part.chop(1);
    if (!part.isEmpty()) words << part;
  }
  return words.join(QLatin1Char(' '));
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
