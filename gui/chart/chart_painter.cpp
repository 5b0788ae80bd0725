/*
 * Paints a chart from a model and the frame already laid out for it. PaintChart works from back to
 * front: card, grid and axes, series, legend. PaintHover is a separate step for the mark and label
 * at one point, drawn over the finished chart. Values become pixels through ChartFrame::ToPixel,
 * and legend entries index model.series unchecked, so the frame must come from the same model. The
 * painter's font should be the one the layout measured with, or labels miss the room kept for
 * them.
 */
#include "chart/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace orvanta::gui {

namespace {

constexpr qreal kTickLength = 4, kCardRadius = 6, kHoverRadius = 5, kHoverPadding = 4;

QColor Faded(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

void PaintGridAndAxes(QPainter& p, const ChartModel& model, const ChartFrame& f, const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  const QFontMetricsF metrics(p.font());
  p.setPen(QPen(Faded(text, 40), 1));
  for (const AxisTick& t : f.xTicks) {
    // ToPixel takes a whole point; only its x is used here, so the y given is just any valid one.
    const qreal x = f.ToPixel({t.value, f.y.low}).x();
    p.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
  }
  for (const AxisTick& t : f.yTicks) {
    const qreal y = f.ToPixel({f.x.low, t.value}).y();
    p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
  }
  p.setPen(QPen(Faded(text, 150), 1));
  p.drawLine(f.plot.bottomLeft(), f.plot.bottomRight());
  p.drawLine(f.plot.bottomLeft(), f.plot.topLeft());
  p.setPen(text);
  for (const AxisTick& t : f.xTicks) {
    const qreal x = f.ToPixel({t.value, f.y.low}).x();
    p.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + kTickLength));
    const qreal width = metrics.horizontalAdvance(t.label);
    p.drawText(QPointF(x - width / 2, f.plot.bottom() + kTickLength + metrics.ascent()), t.label);
  }
  for (const AxisTick& t : f.yTicks) {
    const qreal y = f.ToPixel({f.x.low, t.value}).y();
    p.drawLine(QPointF(f.plot.left() - kTickLength, y), QPointF(f.plot.left(), y));
    const qreal width = metrics.horizontalAdvance(t.label);
    // drawText places the baseline. With ascent 12 and descent 4 it lies 4 pixels below the tick,
    // so the text reaches from 8 above to 8 below and is centred on it.
    p.drawText(QPointF(f.plot.left() - kTickLength - width, y + (metrics.ascent() - metrics.descent()) / 2), t.label);
  }
  QFont bold = p.font();
  bold.setBold(true);
  // The restore below undoes both the bold font and the rotation, so the chart's title is drawn
  // upright in the regular font.
  p.save();
  p.setFont(bold);
  if (!f.xTitle.isEmpty()) p.drawText(f.xTitle, Qt::AlignCenter, model.x.title);
  if (!f.yTitle.isEmpty()) {
    p.translate(f.yTitle.center());
    p.rotate(-90);
    // After the turn, width and height change places: a strip 16 wide and 200 high becomes a box
    // of 200 x 16 around the origin, which now is the strip's centre.
    const QRectF turned(-f.yTitle.height() / 2, -f.yTitle.width() / 2, f.yTitle.height(), f.yTitle.width());
    p.drawText(turned, Qt::AlignCenter, model.y.title);
  }
  p.restore();
  if (!f.title.isEmpty()) p.drawText(f.title, Qt::AlignCenter, model.title);
}

// The caller sets pen and brush; a ring differs from a circle only by having no fill.
void PaintMarker(QPainter& p, const SeriesLook& look, const QPointF& at) {
  const qreal r = look.markerSize / 2;
  const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
  if (look.marker == MarkerShape::kSquare)
    p.drawRect(box);
  else
    p.drawEllipse(box);
}

// A wide antialiased pen is stroked into one outline per call, and filling
// an outline that crosses itself on every row of pixels many times over (a
// line that doubles back) costs far more than its points: in pieces of a
// few points the same line paints many times faster. The round caps close
// the seams. A single point is a dot.
void DrawPolyline(QPainter& p, const QPolygonF& line) {
  constexpr qsizetype kPiece = 8;
  if (line.size() == 1) {
    p.drawPoint(line.front());
    return;
  }
  // Neighbouring pieces share a point, so the line has no holes: 20 points are drawn as 0-7, 7-14
  // and 14-19. An empty line draws nothing.
  for (qsizetype start = 0; start + 1 < line.size(); start += kPiece - 1)
    p.drawPolyline(line.constData() + start, int(std::min(kPiece, line.size() - start)));
}

// The marker shape counts only in the marker style; a line series with kRing set still gets a
// filled legend swatch.
bool IsRing(const SeriesLook& look) { return look.style == SeriesStyle::kMarkers && look.marker == MarkerShape::kRing; }

void PaintSeries(QPainter& p, const ChartSeries& series, const ChartFrame& f) {
  const SeriesLook& look = series.look;
  const std::vector<chart::Point> points = DrawnPoints(series, f);
  if (look.style == SeriesStyle::kMarkers) {
    p.setPen(IsRing(look) ? QPen(look.color, 2.5) : QPen(look.color.darker(130), 1));
    p.setBrush(IsRing(look) ? QBrush(Qt::NoBrush) : QBrush(look.color));
    for (const chart::Point& point : points) PaintMarker(p, look, f.ToPixel(point));
    return;
  }
  // A line denser than the pixel columns is a band of strokes where a wide
  // pen shows nothing more, and the one-pixel pen is drawn by the raster
  // engine's own line drawing, ten times faster than a stroked outline.
  const bool dense = qreal(points.size()) > f.plot.width();
  // The count is taken after thinning: on a plot 600 pixels wide 601 points get the one-pixel pen,
  // while 600 keep the series' own width.
  QPen pen(look.color, dense ? 1.0 : look.lineWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPolygonF line;
  line.reserve(qsizetype(points.size()));
  for (const chart::Point& point : points) {
    // A gap ends the current run and is never mapped to a pixel itself. A point alone between two
    // gaps comes out as a dot, and gaps in a row just draw an empty line.
    if (chart::IsGap(point)) {
      DrawPolyline(p, line);
      line.clear();
    } else {
      line << f.ToPixel(point);
    }
  }
  // The last run has no gap after it to trigger its drawing.
  DrawPolyline(p, line);
}

void PaintLegend(QPainter& p, const ChartModel& model, const ChartFrame& f, const QPalette& palette) {
  for (const LegendEntry& entry : f.legend) {
    const SeriesLook& look = model.series[size_t(entry.series)].look;
    p.setPen(IsRing(look) ? QPen(look.color, 2) : QPen(look.color.darker(130), 1));
    p.setBrush(IsRing(look) ? QBrush(Qt::NoBrush) : QBrush(look.color));
    p.drawRect(entry.swatch);
    p.setPen(palette.color(QPalette::Text));
    p.drawText(entry.textAt, look.name);
  }
}

}  // namespace

// Thins a series to what the plot's pixels can show: markers by cell, lines by column. The result
// has its own indices, so ChartHover::index, which refers to series.points, must not be used on
// it.
std::vector<chart::Point> DrawnPoints(const ChartSeries& series, const ChartFrame& frame) {
  const std::vector<chart::Point>& points = series.points;
  if (series.look.style == SeriesStyle::kMarkers) return chart::OnePerCell(points, frame.Columns(), frame.Rows());
  if (series.look.style == SeriesStyle::kLine) return chart::ReduceToColumns(points, frame.Columns());
  std::vector<chart::Point> corners;
  corners.reserve(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    corners.push_back(points[i]);
    // A step holds its value up to the next x and then jumps: (0,5) and (10,8) become (0,5),
    // (10,5), (10,8). No corner is added next to a gap, so the value isn't held across it. The
    // corners go in before the reduction, which therefore sees the line as it is drawn.
    if (i + 1 < points.size() && !chart::IsGap(points[i]) && !chart::IsGap(points[i + 1]))
      corners.push_back({points[i + 1].x, points[i].y});
  }
  return chart::ReduceToColumns(corners, frame.Columns());
}

void PaintChart(QPainter& p, const ChartModel& model, const ChartFrame& f, const QPalette& palette) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.color(QPalette::Base));
  p.drawRoundedRect(f.card, kCardRadius, kCardRadius);
  PaintGridAndAxes(p, model, f, palette);
  p.save();
  // Lines stop at the plot's edge; a marker on the edge is drawn whole.
  for (const ChartSeries& series : model.series) {
    const qreal overhang = series.look.style == SeriesStyle::kMarkers ? series.look.markerSize : 0;
    // setClipRect replaces the previous clip, so each series gets its own. A marker of size 8 on
    // the edge reaches 4 pixels out plus its outline, within the 8 allowed. The restore after the
    // loop lifts the clip for the legend, which lies outside the plot.
    p.setClipRect(f.plot.adjusted(-overhang, -overhang, overhang, overhang));
    PaintSeries(p, series, f);
  }
  p.restore();
  PaintLegend(p, model, f, palette);
}

// Empty when the hover names no series, or a series or point beyond the model's present data.
QString HoverText(const ChartModel& model, const ChartFrame& f, const ChartHover& hover) {
  if (hover.series < 0 || size_t(hover.series) >= model.series.size()) return {};
  const ChartSeries& series = model.series[size_t(hover.series)];
  if (hover.index >= series.points.size()) return {};
  const chart::Point& point = series.points[hover.index];
  // The texts go into one arg call, so a "%2" inside a series name is not taken for a placeholder.
  return QStringLiteral("%1\n%2, %3")
      .arg(series.look.name, ReadoutText(model.x, point.x, f.xDecimals), ReadoutText(model.y, point.y, f.yDecimals));
}

void PaintHover(QPainter& p, const ChartModel& model, const ChartFrame& f, const ChartHover& hover,
                const QPalette& palette) {
  const QString text = HoverText(model, f, hover);
  // A valid hover always gives text, since the line break is part of it. This check therefore also
  // guards the two index accesses below.
  if (text.isEmpty()) return;
  const ChartSeries& series = model.series[size_t(hover.series)];
  const QPointF at = f.ToPixel(series.points[hover.index]);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(series.look.color, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(at, kHoverRadius, kHoverRadius);
  // The label beside the point, turned to whichever side keeps it in the card.
  const QFontMetricsF metrics(p.font());
  // Only the size is used; the large rectangle merely gives the two lines room.
  const QRectF textBox = metrics.boundingRect(QRectF(0, 0, 1000, 1000), Qt::AlignLeft, text);
  QRectF box(0, 0, textBox.width() + 2 * kHoverPadding, textBox.height() + 2 * kHoverPadding);
  // The label is tried above and to the right, 9 pixels off the point. With the card ending at
  // 300, a point at x 280 and a box 60 wide, it would reach 349, so it flips to 211-271.
  box.moveBottomLeft(at + QPointF(kHoverRadius + 4, -kHoverRadius - 4));
  if (box.right() > f.card.right()) box.moveRight(at.x() - kHoverRadius - 4);
  if (box.top() < f.card.top()) box.moveTop(at.y() + kHoverRadius + 4);
  // Done last, so a label too wide for the left side starts at the card's edge, even if it then
  // covers the point.
  box.moveLeft(std::max(box.left(), f.card.left()));
  p.setPen(QPen(palette.color(QPalette::ToolTipText), 1));
  p.setBrush(Faded(palette.color(QPalette::ToolTipBase), 235));
  p.drawRoundedRect(box, 3, 3);
  p.drawText(box.adjusted(kHoverPadding, kHoverPadding, -kHoverPadding, -kHoverPadding), Qt::AlignLeft, text);
}

}  // namespace orvanta::gui
