/*
 * Keeps a chart model together with a pixmap of it, so that moving the mouse does not mean drawing
 * the chart again. The setters edit the model and go through Changed(), which drops the pixmap;
 * paintEvent draws a new one when it is missing or no longer fits the widget. The mouse only
 * changes hover_, which is painted over the pixmap afterwards. The layout is worked out afresh
 * from model, size and font at each use, so painting and hit testing agree.
 */
#include "chart/chart_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace orvanta::gui {

namespace {

// How far from a point the mouse may be for the read-out to show it.
constexpr double kHoverPixels = 16;

// Screen readers are told the widget is a chart, not a plain panel.
QAccessibleInterface* ChartAccessible(const QString& className, QObject* object) {
  // Qt asks with the class name of the object and then of its base classes, so a subclass of the
  // chart is announced as a chart too. For other names the null result lets Qt go on to its other
  // factories.
  if (className == QLatin1String("orvanta::gui::ChartWidget") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
  return nullptr;
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  // The static's initialiser runs once per process, so a second chart does not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(ChartAccessible);
    return true;
  }();
  (void)installed;
  // Without tracking, Qt sends move events only while a button is held, and the read-out would not
  // follow a free mouse.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ChartWidget::SetTitle(const QString& title) {
  model_.title = title;
  Changed();
}

void ChartWidget::SetLegendVisible(bool visible) {
  model_.legendVisible = visible;
  Changed();
}

void ChartWidget::SetAxis(Qt::Orientation orientation, const AxisLook& axis) {
  (orientation == Qt::Horizontal ? model_.x : model_.y) = axis;
  Changed();
}

void ChartWidget::SetRange(Qt::Orientation orientation, double low, double high) {
  (orientation == Qt::Horizontal ? model_.xRange : model_.yRange) = {low, high};
  Changed();
}

// The number is the position in the series list. Series are only appended, so it stays good for
// the widget's life; the first is 0.
int ChartWidget::AddSeries(const SeriesLook& look) {
  model_.series.push_back({look, {}});
  Changed();
  return int(model_.series.size()) - 1;
}

// A number AddSeries did not return makes at() throw std::out_of_range; a negative one turns into
// a huge index and throws as well.
void ChartWidget::SetPoints(int series, std::vector<chart::Point> points) {
  model_.series.at(size_t(series)).points = std::move(points);
  // The point read out may be gone; the next mouse move finds a new one.
  if (hover_ && hover_->series == series) SetHover(std::nullopt);
  Changed();
}

void ChartWidget::SetSeriesName(int series, const QString& name) {
  model_.series.at(size_t(series)).look.name = name;
  Changed();
}

// May be less than the size of the vector: five points of which one is a gap count as 4. A hover
// index, by contrast, counts the gaps too.
int ChartWidget::PointCount(int series) const {
  const auto& points = model_.series.at(size_t(series)).points;
  return int(std::count_if(points.begin(), points.end(), [](const chart::Point& p) { return !chart::IsGap(p); }));
}

ChartFrame ChartWidget::Frame() const { return LayOutChart(model_, QRectF(rect()), font()); }

QString ChartWidget::HoverText() const { return hover_ ? gui::HoverText(model_, Frame(), *hover_) : QString(); }

// The null pixmap is the mark that a redraw is due. update() only queues a paint, so several
// setters called in a row cost one drawing.
void ChartWidget::Changed() {
  picture_ = QPixmap();
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  const ChartFrame frame = Frame();
  // The chart is drawn once into a picture; a move of the mouse draws the
  // picture and the read-out over it.
  const qreal ratio = devicePixelRatioF();
  if (picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(size()) || picture_.devicePixelRatio() != ratio) {
    // Sized in device pixels: a 420 x 240 widget at ratio 2 gets 840 x 480. The ratio set next
    // lets the painter keep working in widget coordinates.
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents; transparent ones let the widget's background show
    // wherever the chart paints nothing.
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    // A painter on a pixmap does not take over the widget's font, and the frame was measured with
    // that font.
    painter.setFont(font());
    PaintChart(painter, model_, frame, palette());
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (hover_) PaintHover(painter, model_, frame, *hover_, palette());
}

// The pixmap holds the old font and colours, so these changes must drop it.
void ChartWidget::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      Changed();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const ChartFrame frame = Frame();
  const QPointF at = event->position();
  std::optional<ChartHover> nearest;
  double best = kHoverPixels;
  // The plot is widened by the hover distance, so a point on its edge can be caught from just
  // outside. Farther out no series is searched and the read-out goes.
  if (frame.plot.adjusted(-kHoverPixels, -kHoverPixels, kHoverPixels, kHoverPixels).contains(at)) {
    const chart::Point target = frame.FromPixel(at);
    for (int s = 0; s < int(model_.series.size()); ++s) {
      const auto& points = model_.series[size_t(s)].points;
      const auto found = chart::NearestPoint(points, target, frame.Columns(), frame.Rows(), kHoverPixels);
      if (!found) continue;
      // Measured again in pixels, so the finds of different series can be compared with one
      // another.
      const QPointF pixel = frame.ToPixel(points[*found]);
      const double distance = std::hypot(pixel.x() - at.x(), pixel.y() - at.y());
      // A series drawn later lies on top: on a tie it is the one read out.
      if (distance <= best) {
        best = distance;
        nearest = ChartHover{s, *found};
      }
    }
  }
  SetHover(nearest);
  QWidget::mouseMoveEvent(event);
}

// No move events come once the mouse is outside, so the read-out has to be taken away here.
void ChartWidget::leaveEvent(QEvent* event) {
  SetHover(std::nullopt);
  QWidget::leaveEvent(event);
}

// Moves that stay with the same point cause no repaint. A new point calls update() and not
// Changed(), which keeps the pixmap.
void ChartWidget::SetHover(std::optional<ChartHover> hover) {
  const bool same = hover.has_value() == hover_.has_value() &&
                    (!hover || (hover->series == hover_->series && hover->index == hover_->index));
  if (same) return;
  hover_ = hover;
  update();
}

}  // namespace orvanta::gui
