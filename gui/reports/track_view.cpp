/*
 * Paints the reports' track from a TrackProjection, which is built on demand from the table and
 * the widget's size and then cached. New data or a new size marks it stale, and the next paint,
 * click or point count rebuilds it. A selection change just repaints. Clicks are reported by
 * signal and don't move the ring: that takes a call of SetSelected.
 */
#include "reports/track_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <vector>

namespace orvanta::gui {

namespace {
QColor Colour(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QString LengthText(double metres) {
  // Three significant digits without trailing zeros: 1500 gives 1.5 km and 1000 gives 1 km, while
  // 500 stays in whole metres.
  if (metres >= 1000) return TrackView::tr("%1 км").arg(metres / 1000, 0, 'g', 3);
  return TrackView::tr("%1 м").arg(metres, 0, 'f', 0);
}
}  // namespace

TrackView::TrackView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("trackView"));
  setAccessibleName(tr("Трек"));
  SetTimeSpan(QString());
  // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void TrackView::SetTable(const ReportTable* table) {
  // Not owned: the table must outlive its use here, and null gives an empty track.
  table_ = table;
  Refresh();
}

void TrackView::SetTimeSpan(const QString& span) {
  // Counted at this call and not again by Refresh, so the description needs a new call after the
  // reports change.
  const size_t points = Projection().Points().size();
  setAccessibleDescription(points == 0 ? tr("Нет точек") : tr("Точек: %1, %2").arg(points).arg(span));
}

void TrackView::SetSelected(std::optional<ReportTable::Id> id) {
  if (id == selected_) return;
  selected_ = id;
  update();
}

void TrackView::Refresh() {
  stale_ = true;
  update();
}

const TrackProjection& TrackView::Projection() const {
  if (stale_) {
    projection_ = table_ ? TrackProjection(table_->Received(), width(), height(), kMargin) : TrackProjection();
    stale_ = false;
  }
  return projection_;
}

void TrackView::resizeEvent(QResizeEvent* event) {
  // No update() is needed, since a resize brings its own repaint.
  stale_ = true;
  QWidget::resizeEvent(event);
}

void TrackView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF at = event->position();
  // The index found is passed on as the report's id; a click with no point within the radius emits
  // nothing.
  if (const auto index = Projection().Nearest(at.x(), at.y(), kClickRadius)) emit reportClicked(ReportTable::Id(*index));
}

void TrackView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel outline reaches one pixel past its rectangle on the right and below; the shrink
  // keeps it inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const TrackProjection& projection = Projection();
  const std::vector<TrackPoint>& points = projection.Points();
  if (points.empty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, tr("Нет отчетов с координатами"));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);

  // One batch of lines per speed band: a pen change per band, not per stretch.
  std::array<std::vector<QLineF>, kSpeedBands> bands;
  // Each stretch takes the speed of the point it leads to. Three points give two lines, a single
  // point none. SpeedBand must stay below kSpeedBands, as its result indexes the array.
  for (size_t i = 1; i < points.size(); ++i)
    bands[size_t(SpeedBand(points[i].speed))].emplace_back(points[i - 1].x, points[i - 1].y, points[i].x,
                                                           points[i].y);
  for (int band = 0; band < kSpeedBands; ++band) {
    if (bands[size_t(band)].empty()) continue;
    painter.setPen(QPen(Colour(SpeedBandColour(band)), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLines(bands[size_t(band)].data(), int(bands[size_t(band)].size()));
  }

  // Start (green) and end (red).
  const auto marker = [&](const TrackPoint& p, const QColor& fill, const QString& label) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(p.x, p.y), 5, 5);
    // Otherwise the fill would carry over to the selection ring drawn later and cover the point.
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QPointF(p.x + 8, p.y - 6), label);
  };
  marker(points.front(), QColor(30, 170, 60), tr("Начало"));
  // A lone point is marked as the start only.
  if (points.size() > 1) marker(points.back(), QColor(210, 40, 40), tr("Конец"));

  if (selected_) {
    if (const auto p = projection.PointOf(*selected_)) {
      painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 3));
      painter.drawEllipse(QPointF(p->x, p->y), 8, 8);
    }
  }
  // The legend's small font stays set on the painter, so the scale's label is drawn with it too;
  // swapping the calls would change that.
  DrawLegend(painter);
  DrawScale(painter);
}

void TrackView::DrawLegend(QPainter& painter) const {
  // The speed bands as a strip in the lower left corner.
  const int cell = 8, x0 = 8, y0 = height() - 22;
  for (int band = 0; band < kSpeedBands; ++band)
    painter.fillRect(x0 + band * cell, y0, cell, 6, Colour(SpeedBandColour(band)));
  painter.setPen(palette().color(QPalette::Text));
  QFont small = font();
  // At least 6 points. The floor also covers a font sized in pixels, whose point size reads as -1.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  painter.setFont(small);
  painter.drawText(QPointF(x0, y0 + 16), QStringLiteral("0"));
  painter.drawText(QPointF(x0 + kSpeedBands * cell - 10, y0 + 16),
                   tr("%1+ км/ч").arg((kSpeedBands - 1) * kSpeedBandWidth));
}

void TrackView::DrawScale(QPainter& painter) const {
  // Reads the cache directly, relying on paintEvent having refreshed it through Projection().
  const double metresPerPixel = projection_.MetresPerUnit();
  // The bar is sized from a quarter of the width. At 2 m per pixel and 400 pixels that asks for
  // 200 m; if 200 comes back, the bar is 100 pixels long.
  const double metres = ScaleBarMetres(metresPerPixel * width() / 4);
  if (metres <= 0 || metresPerPixel <= 0) return;
  const double length = metres / metresPerPixel;
  const double x1 = width() - 10, x0 = x1 - length, y = height() - 14;
  painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
  painter.drawLine(QPointF(x0, y), QPointF(x1, y));
  painter.drawLine(QPointF(x0, y - 4), QPointF(x0, y));
  painter.drawLine(QPointF(x1, y - 4), QPointF(x1, y));
  // The box starts 40 pixels left of the bar, giving the label of a short bar room while its right
  // edge stays aligned.
  painter.drawText(QRectF(x0 - 40, y - 18, length + 40, 14), Qt::AlignRight | Qt::AlignBottom, LengthText(metres));
}

}  // namespace orvanta::gui
