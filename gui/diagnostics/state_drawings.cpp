/*
 * Paints the four small state pictures with QPainter. They share one cycle: a setter compares the
 * new value with the stored one, returns if nothing changed, and otherwise stores it and calls
 * update(); Qt later calls paintEvent, which draws the whole picture from the stored value alone.
 * The widgets have a fixed size taken from sizeHint, so the painting code works in fixed pixel
 * coordinates and does no scaling.
 */
#include "diagnostics/state_drawings.h"

#include <QPainter>
#include <QPainterPath>

namespace orvanta::gui {

using diagnostics::GaugeSegment;
using diagnostics::Indicator;
using diagnostics::InputIcon;

QColor ToColor(diagnostics::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

namespace {
QColor SegmentColor(GaugeSegment segment) {
  switch (segment) {
    case GaugeSegment::kRed: return ToColor(diagnostics::kRedRgb);
    case GaugeSegment::kAmber: return ToColor(diagnostics::kAmberRgb);
    case GaugeSegment::kGreen: return ToColor(diagnostics::kGreenRgb);
    // Grey leaves the switch and shares the final return, which also gives a colour to a value
    // outside the enumerators.
    case GaugeSegment::kGrey: break;
  }
  return ToColor(diagnostics::kGreyRgb);
}

constexpr int kSegmentWidth = 12, kSegmentHeight = 11, kSegmentGap = 2;
constexpr int kCircle = 20;
constexpr int kIcon = 24;
}  // namespace

// --- level bar ---

LevelBarView::LevelBarView(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

QSize LevelBarView::sizeHint() const { return {diagnostics::kLevelBarWidth, diagnostics::kLevelBarHeight}; }

void LevelBarView::SetLevel(const diagnostics::LevelBar& level) {
  // Polling can bring the same value turn after turn, so an equal one must not cause a repaint.
  if (level == level_) return;
  level_ = level;
  update();
}

void LevelBarView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(0, 0, diagnostics::kLevelBarWidth, diagnostics::kLevelBarHeight, ToColor(diagnostics::kGreyRgb));
  // The grey ground is painted first and the coloured part over it: a width of 15 colours pixels 0
  // to 14. A width of 0 leaves the bar all grey.
  if (level_.width > 0) p.fillRect(0, 0, level_.width, diagnostics::kLevelBarHeight, ToColor(level_.colour));
}

// --- battery gauge ---

BatteryGaugeView::BatteryGaugeView(QWidget* parent) : QWidget(parent) {
  // Sets grey explicitly, so the gauge starts grey whichever enumerator has the value zero.
  segments_.fill(GaugeSegment::kGrey);
  setFixedSize(sizeHint());
}

// The width counts a gap after each segment: 4 * (12 + 2) = 56. The segments start at 0, 14, 28
// and 42, so the last one ends at 54 and two pixels stay empty on the right.
QSize BatteryGaugeView::sizeHint() const { return {4 * (kSegmentWidth + kSegmentGap), kSegmentHeight}; }

void BatteryGaugeView::SetSegments(const std::array<GaugeSegment, 4>& segments) {
  if (segments == segments_) return;
  segments_ = segments;
  update();
}

void BatteryGaugeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < 4; ++i)
    p.fillRect(i * (kSegmentWidth + kSegmentGap), 0, kSegmentWidth, kSegmentHeight, SegmentColor(segments_[i]));
}

// --- indicator circle ---

IndicatorCircle::IndicatorCircle(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

// One pixel more than the circle leaves room for the outline's right and bottom edges.
QSize IndicatorCircle::sizeHint() const { return {kCircle + 1, kCircle + 1}; }

void IndicatorCircle::SetState(Indicator state) {
  if (state == state_) return;
  state_ = state;
  update();
}

void IndicatorCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = state_ == Indicator::kGreen    ? ToColor(diagnostics::kGreenRgb)
                      : state_ == Indicator::kBroken ? ToColor(diagnostics::kLightGreyRgb)
                                                     : ToColor(diagnostics::kGreyRgb);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fill);
  // The half-pixel offset puts the 1-pixel pen on whole pixels at the circle's edges, so
  // antialiasing does not smear it there.
  p.drawEllipse(QRectF(0.5, 0.5, kCircle - 1, kCircle - 1));
  // Drawn last, so that the red cross lies over the fill and the outline.
  if (state_ == Indicator::kBroken) {
    p.setPen(QPen(ToColor(diagnostics::kRedRgb), 2));
    p.drawLine(3, 3, 17, 17);
    p.drawLine(3, 16, 16, 3);
  }
}

// --- input icon ---

InputIndicator::InputIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

QSize InputIndicator::sizeHint() const { return {kIcon, kIcon}; }

void InputIndicator::SetIcon(InputIcon icon) {
  if (icon == icon_) return;
  icon_ = icon;
  update();
}

void InputIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool active = icon_ == InputIcon::kDiscreteOn || icon_ == InputIcon::kPulseOn;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(active ? ToColor(diagnostics::kGreenRgb) : QColor(Qt::white));
  p.drawEllipse(QRectF(1.5, 1.5, kIcon - 3, kIcon - 3));

  p.setPen(QPen(active ? Qt::white : Qt::black, 1.6));
  // Without this the contacts and the pulse path would be filled with the circle's brush.
  p.setBrush(Qt::NoBrush);
  const double mid = kIcon / 2.0;
  switch (icon_) {
    case InputIcon::kNoData: break;
    case InputIcon::kDiscreteOn:  // a closed switch: one straight line between two contacts
    case InputIcon::kDiscreteOff: {  // an open switch: the blade lifted
      p.drawEllipse(QPointF(6, mid + 2), 1.5, 1.5);
      p.drawEllipse(QPointF(kIcon - 6, mid + 2), 1.5, 1.5);
      // The contacts are centred at x 6 and 18 with radius 1.5, so a line from 7.5 to 16.5 just
      // touches both.
      if (icon_ == InputIcon::kDiscreteOn) p.drawLine(QPointF(7.5, mid + 2), QPointF(kIcon - 7.5, mid + 2));
      else p.drawLine(QPointF(7.5, mid + 1), QPointF(kIcon - 8, mid - 5));
      break;
    }
    case InputIcon::kPulseOn: {  // a pulse train
      QPainterPath path(QPointF(5, mid + 3));
      // With kIcon 24 the loop runs for x = 5, 10 and 15, giving three pulses 5 wide, high for the
      // first half; the path ends at x = 20.
      for (double x = 5; x < kIcon - 6; x += 5) {
        path.lineTo(x, mid - 3);
        path.lineTo(x + 2.5, mid - 3);
        path.lineTo(x + 2.5, mid + 3);
        path.lineTo(x + 5, mid + 3);
      }
      p.drawPath(path);
      break;
    }
    case InputIcon::kPulseOff: p.drawLine(QPointF(5, mid + 3), QPointF(kIcon - 5, mid + 3)); break;
  }
}

}  // namespace orvanta::gui
