/*
 * Measures a text in the owner's font, places a tooltip window by the control's screen rectangle
 * and paints the stored text in that same font, so measuring and painting must stay in step.
 */
#include "widgets/hint_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace orvanta::gui {

namespace {
const QColor kHintColour(255, 129, 129);
}

HintWindow::HintWindow(QWidget* owner, int placement)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner), placement_(placement) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kHintColour);
  setPalette(colours);
}

void HintWindow::Show(QWidget* control, const QString& message) {
  // A visible hint keeps its old text and place: call Hide first to change it.
  if (isVisible() || !QApplication::focusWidget()) return;
  text_ = QLatin1Char(' ') + message + QLatin1Char(' ');
  const QFontMetrics metrics(owner_ ? owner_->font() : font());
  const int w = metrics.horizontalAdvance(text_) + 2;
  const int h = metrics.height() + 2;
  const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
  QPoint at;
  // bottom() is the last row inside the control, hence the + 1: a control 20 high at y 40 gives
  // 59, so at.y() is 62.
  if (placement_ == 1) at = QPoint(r.left(), r.bottom() + 1 + kGapY);
  else if (placement_ & 8) at = QPoint(r.right() + 1 + kGapX, r.top());
  else if (placement_ & 2) at = QPoint(r.left() - kGapX - w, r.top());
  else at = QPoint(r.left(), r.top() - kGapY - h);
  // paintEvent adds the 3 and 1 pixels back, so the text's rectangle starts at `at`.
  setGeometry(at.x() - 3, at.y() - 1, w + 3, h);
  raise();
  show();
}

void HintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (owner_) painter.setFont(owner_->font());
  painter.drawText(rect().adjusted(3, 1, 0, 0), Qt::TextWordWrap, text_);
}

}  // namespace orvanta::gui
