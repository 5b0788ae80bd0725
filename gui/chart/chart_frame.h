#pragma once
// Where everything of a chart goes in its widget: the title, the axes with
// their ticks and labels, the plot area and the legend, and the mapping
// between the axes' values and pixels. Ticks are spaced so that their
// labels never overlap.
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "chart/chart_model.h"
#include "chart/decimation.h"

namespace orvanta::gui {

struct AxisTick {
  double value = 0;
  QString label;
};

struct LegendEntry {
  int series = 0;
  QRectF swatch;
  QPointF textAt;  // the text's baseline origin
};

struct ChartFrame {
  QRectF card;   // the chart's background
  QRectF plot;   // where the series are drawn
  QRectF title;  // empty without a title
  QRectF xTitle, yTitle;
  std::vector<AxisTick> xTicks, yTicks;
  int xDecimals = 0, yDecimals = 0;  // of the value labels
  chart::ValueRange x, y;
  std::vector<LegendEntry> legend;

  QPointF ToPixel(const chart::Point& p) const;
  chart::Point FromPixel(const QPointF& pixel) const;
  // The plot's pixel columns and rows over the axes' ranges.
  chart::PixelGrid Columns() const;
  chart::PixelGrid Rows() const;
};

// The layout of `model` in `area` with the widget's font.
ChartFrame LayOutChart(const ChartModel& model, const QRectF& area, const QFont& font);

// A value of an axis as the read-out at the mouse writes it.
QString ReadoutText(const AxisLook& axis, double value, int tickDecimals);

}  // namespace orvanta::gui
