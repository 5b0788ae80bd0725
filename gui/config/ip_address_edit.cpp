/*
 * Shows an IPv4 address as four line edits and joins their texts again with dots. Focus moves on
 * by itself while typing: after a third digit through textEdited, and on a dot through the event
 * filter, which sees the key before the field does. SetText fills the fields with their signals
 * blocked, so it does not raise edited().
 */
#include "config/ip_address_edit.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "config/text_fields.h"

namespace orvanta::gui {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i) layout->addWidget(new QLabel(QStringLiteral("."), this));
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("ipField%1").arg(i));
    field->setValidator(new QIntValidator(0, 255, field));
    field->setMaxLength(3);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    // A screen reader names each of the four parts.
    field->setAccessibleName(tr("IP адрес, байт %1").arg(i + 1));
    field->installEventFilter(this);
    // textEdited comes from the user's input and not from setText, so filling a field by code
    // leaves the focus where it is.
    connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (text.size() == 3 && i + 1 < fields_.size()) {
        fields_[i + 1]->setFocus();
        fields_[i + 1]->selectAll();
      }
    });
    connect(field, &QLineEdit::textChanged, this, &IpAddressEdit::edited);
    fields_[i] = field;
    layout->addWidget(field);
  }
  setFocusProxy(fields_[0]);
}

QString IpAddressEdit::Text() const {
  QStringList parts;
  for (QLineEdit* field : fields_) parts << field->text();
  return parts.join(QLatin1Char('.'));
}

void IpAddressEdit::SetText(const QString& address) {
  uint32_t value = 0;
  const bool valid = CheckServerIp(address.toStdString(), &value);
  for (size_t i = 0; i < fields_.size(); ++i) {
    const QSignalBlocker block(fields_[i]);
    fields_[i]->setText(valid ? QString::number((value >> (24 - 8 * i)) & 0xFF) : QString());
  }
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QLatin1String(".")) {
      for (size_t i = 0; i + 1 < fields_.size(); ++i) {
        // A dot in an empty field stays put. After "192" has already jumped to an empty second
        // field, the dot typed next therefore skips nothing.
        if (watched == fields_[i] && !fields_[i]->text().isEmpty()) {
          fields_[i + 1]->setFocus();
          fields_[i + 1]->selectAll();
        }
      }
      return true;  // the dot is never inserted
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvanta::gui
