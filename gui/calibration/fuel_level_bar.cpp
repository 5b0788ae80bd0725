/*
 * Draws a fixed-size level bar. SetReading stores the clamped value and asks for a repaint only
 * when it changed; paintEvent gets the bar's geometry from BarRect.
 */
#include "calibration/fuel_level_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace orvanta::gui {

FuelLevelBar::FuelLevelBar(QWidget* parent) : QWidget(parent) { setFixedSize(kWidth, kHeight); }

void FuelLevelBar::SetReading(int n) {
  n = std::clamp(n, 0, 255);
  if (n == n_) return;
  n_ = n;
  update();
}

QRect FuelLevelBar::BarRect(int n) {
  constexpr int kBottom = 93;
  const int top = kBottom - std::clamp(n, 0, 255) * 91 / 255;
  // Both corners belong to the QRect, hence the - 1. For n = 128 the top is 93 - 45 = 48 and the
  // height 45; for n = 0 to 2 the division gives 0 and the height is 0.
  return QRect(QPoint(2, top), QPoint(31, kBottom - 1));
}

void FuelLevelBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  QStyleOptionFrame frame;
  // initFrom fills in the rectangle and the state, so the sunken flag has to be added after it.
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  const QRect bar = BarRect(n_);
  if (bar.height() > 0) painter.fillRect(bar, QColor(255, 127, 127));
}

}  // namespace orvanta::gui
