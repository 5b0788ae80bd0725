#include "chart/chart_frame.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/time_ticks.h"

namespace orvanta::gui {

namespace {

constexpr qreal kCardMargin = 2, kInner = 8, kGap = 4, kLabelSpacing = 12, kSwatch = 10;
// Room between two labels across: more than between words, so that "29.04
// 12:00 30.04 00:00" reads as two times.
constexpr qreal kLabelSpacingAcross = 24;
// Grid lines closer than this look like a hatching rather than a scale.
constexpr qreal kLeastTickDistanceAcross = 48, kLeastTickDistanceUp = 30;

QFont TitleFont(const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return bold;
}

// A usable range: finite and at least a little wide.
chart::ValueRange Sane(chart::ValueRange r) {
  if (!std::isfinite(r.low) || !std::isfinite(r.high)) return {0, 1};
  if (r.high < r.low) std::swap(r.low, r.high);
  if (r.high - r.low < 1e-12 * std::max(1.0, std::abs(r.low))) r.high = r.low + 1;
  return r;
}

struct Ticks {
  std::vector<AxisTick> ticks;
  int decimals = 0;
};

Ticks ValueTicks(const AxisLook& axis, const chart::ValueRange& range, int room) {
  const double step = axis.fixedStep > 0 ? axis.fixedStep : chart::RoundStepFor(range.low, range.high, room);
  Ticks t;
  t.decimals = chart::DecimalsFor(step);
  for (double v : chart::TicksOf(range.low, range.high, step))
    t.ticks.push_back({v, QString::fromStdString(chart::FormatTick(v, t.decimals))});
  return t;
}

Ticks TimeTicks(const chart::ValueRange& range, int room) {
  const chart::TimeTicks ticks =
      chart::WallClockTicks(int64_t(std::ceil(range.low)), int64_t(std::floor(range.high)), room);
  Ticks t;
  for (int64_t s : ticks.seconds)
    t.ticks.push_back({double(s), QString::fromStdString(chart::FormatWallClock(s, ticks.label))});
  return t;
}

Ticks MakeTicks(const AxisLook& axis, const chart::ValueRange& range, int room) {
  return axis.kind == AxisLook::Kind::kTime ? TimeTicks(range, room) : ValueTicks(axis, range, room);
}

// Whether each two neighbouring labels along `pixels` are at least `least`
// apart and keep `spacing` between them (month ticks are not evenly apart).
bool LabelsFit(const Ticks& t, const chart::ValueRange& range, qreal pixels, qreal spacing, qreal least,
               const QFontMetricsF& metrics, bool horizontal) {
  const auto extent = [&](const AxisTick& tick) {
    return horizontal ? metrics.horizontalAdvance(tick.label) : metrics.height();
  };
  for (size_t i = 1; i < t.ticks.size(); ++i) {
    const qreal apart = (t.ticks[i].value - t.ticks[i - 1].value) / (range.high - range.low) * pixels;
    if (apart < std::max((extent(t.ticks[i - 1]) + extent(t.ticks[i])) / 2 + spacing, least)) return false;
  }
  return true;
}

// The most ticks whose labels fit along the axis with room to spare; on an
// axis too short for that, the most whose labels just do not touch, and at
// last the two outermost ticks of a fine step: an axis has two labels to
// read a scale from wherever two fit at all.
Ticks FittingTicks(const AxisLook& axis, const chart::ValueRange& range, qreal pixels, const QFontMetricsF& metrics,
                   bool horizontal) {
  if (axis.kind == AxisLook::Kind::kValue && axis.fixedStep > 0) return ValueTicks(axis, range, 1);
  struct Rule {
    qreal spacing, least;
  };
  const Rule roomy = horizontal ? Rule{kLabelSpacingAcross, kLeastTickDistanceAcross}
                                : Rule{metrics.height(), std::max(kLeastTickDistanceUp, 2 * metrics.height())};
  const Rule tight = horizontal ? Rule{kGap, 0} : Rule{0, 0};
  std::optional<Ticks> fallback;
  for (const Rule& rule : {roomy, tight}) {
    const qreal smallest = horizontal ? metrics.horizontalAdvance(QStringLiteral("0")) : metrics.height();
    for (int room = std::max(1, int(pixels / std::max(rule.least, smallest + rule.spacing))); room >= 1; --room) {
      Ticks t = MakeTicks(axis, range, room);
      if (!LabelsFit(t, range, pixels, rule.spacing, rule.least, metrics, horizontal)) continue;
      if (t.ticks.size() >= 2) return t;
      if (!fallback) fallback = std::move(t);
      break;
    }
  }
  // Still no two: the outermost ticks of a fine step, if those two fit.
  Ticks ends = MakeTicks(axis, range, std::max(2, int(pixels / 8)));
  if (ends.ticks.size() > 2) ends.ticks.erase(ends.ticks.begin() + 1, ends.ticks.end() - 1);
  if (ends.ticks.size() == 2 && LabelsFit(ends, range, pixels, kGap, 0, metrics, horizontal)) return ends;
  return fallback ? *fallback : MakeTicks(axis, range, 1);
}

qreal WidestLabel(const std::vector<AxisTick>& ticks, const QFontMetricsF& metrics) {
  qreal widest = 0;
  for (const AxisTick& tick : ticks) widest = std::max(widest, metrics.horizontalAdvance(tick.label));
  return widest;
}

// The legend's entries in rows centred under the plot; returns its height.
qreal LayOutLegend(const ChartModel& model, const QRectF& card, const QFontMetricsF& metrics, ChartFrame& f) {
  if (!model.legendVisible || model.series.empty()) return 0;
  std::vector<std::vector<std::pair<int, qreal>>> rows(1);
  qreal rowWidth = 0;
  const qreal room = card.width() - 2 * kInner;
  for (int i = 0; i < int(model.series.size()); ++i) {
    const qreal width = kSwatch + kGap + metrics.horizontalAdvance(model.series[size_t(i)].look.name) + kLabelSpacing;
    if (rowWidth > 0 && rowWidth + width > room) {
      rows.emplace_back();
      rowWidth = 0;
    }
    rows.back().push_back({i, width});
    rowWidth += width;
  }
  const qreal lineHeight = std::max<qreal>(metrics.height(), kSwatch) + 2;
  const qreal height = lineHeight * qreal(rows.size());
  qreal y = card.bottom() - kInner - height;
  for (const auto& row : rows) {
    qreal width = -kLabelSpacing;
    for (const auto& entry : row) width += entry.second;
    qreal x = card.center().x() - width / 2;
    for (const auto& [series, entryWidth] : row) {
      const qreal middle = y + lineHeight / 2;
      f.legend.push_back({series, QRectF(x, middle - kSwatch / 2, kSwatch, kSwatch),
                          QPointF(x + kSwatch + kGap, middle + (metrics.ascent() - metrics.descent()) / 2)});
      x += entryWidth;
    }
    y += lineHeight;
  }
  return height + kGap;
}

}  // namespace

QPointF ChartFrame::ToPixel(const chart::Point& p) const {
  return {plot.left() + (p.x - x.low) / (x.high - x.low) * plot.width(),
          plot.bottom() - (p.y - y.low) / (y.high - y.low) * plot.height()};
}

chart::Point ChartFrame::FromPixel(const QPointF& pixel) const {
  return {x.low + (pixel.x() - plot.left()) / plot.width() * (x.high - x.low),
          y.low + (plot.bottom() - pixel.y()) / plot.height() * (y.high - y.low)};
}

chart::PixelGrid ChartFrame::Columns() const { return {x.low, x.high, std::max(1, int(std::ceil(plot.width())))}; }
chart::PixelGrid ChartFrame::Rows() const { return {y.low, y.high, std::max(1, int(std::ceil(plot.height())))}; }

ChartFrame LayOutChart(const ChartModel& model, const QRectF& area, const QFont& font) {
  ChartFrame f;
  const QFontMetricsF metrics(font), titleMetrics(TitleFont(font));
  f.x = Sane(model.xRange);
  f.y = Sane(model.yRange);
  f.card = area.adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
  QRectF inner = f.card.adjusted(kInner, kInner, -kInner, -kInner);
  if (!model.title.isEmpty()) {
    f.title = QRectF(inner.left(), inner.top(), inner.width(), metrics.height());
    inner.setTop(f.title.bottom() + kGap);
  }
  inner.setBottom(inner.bottom() - LayOutLegend(model, f.card, metrics, f));
  // The x labels (and the axis title) under the plot; the y labels and the
  // turned title left of it. Half a label's height above the plot and half
  // a label's width right of it keep the outer labels inside the card.
  const qreal xTitleHeight = model.x.title.isEmpty() ? 0 : titleMetrics.height() + kGap;
  const qreal yTitleWidth = model.y.title.isEmpty() ? 0 : titleMetrics.height() + kGap;
  const qreal plotTop = inner.top() + metrics.height() / 2;
  const qreal plotBottom = inner.bottom() - xTitleHeight - metrics.height() - kGap;
  Ticks yTicks = FittingTicks(model.y, f.y, plotBottom - plotTop, metrics, false);
  f.yTicks = std::move(yTicks.ticks);
  f.yDecimals = yTicks.decimals;
  const qreal yLabels = WidestLabel(f.yTicks, metrics);
  const qreal plotLeft = inner.left() + yTitleWidth + yLabels + kGap;
  // The last x label may reach past the plot by half its width.
  const qreal provisionalRight = inner.right() - metrics.horizontalAdvance(QStringLiteral("00:00")) / 2;
  Ticks xTicks = FittingTicks(model.x, f.x, provisionalRight - plotLeft, metrics, true);
  const qreal overhang = xTicks.ticks.empty() ? 0 : metrics.horizontalAdvance(xTicks.ticks.back().label) / 2;
  f.plot = QRectF(QPointF(plotLeft, plotTop), QPointF(std::max(plotLeft + 1, inner.right() - overhang), plotBottom));
  if (f.plot.height() < 1) f.plot.setHeight(1);
  f.xTicks = std::move(xTicks.ticks);
  f.xDecimals = xTicks.decimals;
  if (xTitleHeight > 0)
    f.xTitle = QRectF(f.plot.left(), inner.bottom() - titleMetrics.height(), f.plot.width(), titleMetrics.height());
  if (yTitleWidth > 0) f.yTitle = QRectF(inner.left(), f.plot.top(), titleMetrics.height(), f.plot.height());
  return f;
}

QString ReadoutText(const AxisLook& axis, double value, int tickDecimals) {
  QString text;
  if (axis.kind == AxisLook::Kind::kTime)
    text = QString::fromStdString(chart::FormatWallClock(int64_t(std::llround(value)), chart::TimeLabel::kFull));
  else
    text = QString::fromStdString(
        chart::FormatTick(value, axis.readoutDecimals >= 0 ? axis.readoutDecimals : tickDecimals));
  return axis.readout.arg(text);
}

}  // namespace orvanta::gui
