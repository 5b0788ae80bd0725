/*
 * Ties a new text label to an existing control.
 */
#include "widgets/buddy_label.h"

#include <QLabel>

namespace orvanta::gui {

QLabel* BuddyLabel(const QString& text, QWidget* control) {
  auto* label = new QLabel(text, control->parentWidget());
  label->setBuddy(control);
  // Copied once, so set the control's accessible name before calling.
  if (!control->accessibleName().isEmpty()) label->setAccessibleName(control->accessibleName());
  return label;
}

}  // namespace orvanta::gui
