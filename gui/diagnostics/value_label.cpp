/*
 * Shows state values as bold coloured text and keeps a spoken name in step with them. A change of
 * text or of caption rebuilds the accessible name, while the colour goes through the label's
 * palette. The second label type passes its clicks on to a button.
 */
#include "diagnostics/value_label.h"

#include <QAbstractButton>
#include <QMouseEvent>

#include "diagnostics/state_drawings.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

using diagnostics::TextColour;

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
  QFont bold = font();
  bold.setBold(true);
  bold.setPixelSize(14);
  setFont(bold);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ValueLabel::SetValue(const diagnostics::ColouredText& value) {
  const QString text = CoreText(value.text);
  if (text != this->text()) {
    setText(text);
    UpdateAccessibleName();
  }
  // Tested apart from the text, so a new text in the old colour is still shown.
  if (value.colour == colour_) return;
  colour_ = value.colour;
  QPalette p = palette();
  switch (colour_) {
    case TextColour::kGreen: p.setColor(QPalette::WindowText, ToColor(diagnostics::kGreenRgb)); break;
    case TextColour::kRed: p.setColor(QPalette::WindowText, ToColor(diagnostics::kRedRgb)); break;
    case TextColour::kAmber: p.setColor(QPalette::WindowText, ToColor(diagnostics::kAmberRgb)); break;
    // Taken from a fresh QPalette, because the label's own palette still holds the last state
    // colour.
    case TextColour::kDefault: p.setColor(QPalette::WindowText, QPalette().color(QPalette::WindowText)); break;
  }
  setPalette(p);
}

void ValueLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  UpdateAccessibleName();
}

void ValueLabel::UpdateAccessibleName() {
  // Both parts are filled in at once, so a percent sign in the caption is not taken for a
  // placeholder. Without a caption the name is left alone.
  if (!caption_.isEmpty()) setAccessibleName(QStringLiteral("%1 %2").arg(caption_, text()).trimmed());
}

ToggleLabel::ToggleLabel(const QString& text, QAbstractButton* box, QWidget* parent)
    : QLabel(text, parent), box_(box) {
  setAlignment(Qt::AlignHCenter);
}

void ToggleLabel::mousePressEvent(QMouseEvent* event) {
  // click() makes the button emit its signals as if it had been pressed itself. The button is not
  // owned and must outlive the label.
  if (event->button() == Qt::LeftButton && box_->isEnabled()) box_->click();
  QLabel::mousePressEvent(event);
}

}  // namespace orvanta::gui
