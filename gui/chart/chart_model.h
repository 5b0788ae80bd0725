#pragma once
// What a ChartWidget shows: its title, two axes, and series of points with
// the look of each. The widget owns one; the layout and the painter read it.
#include <QColor>
#include <QString>
#include <vector>

#include "chart/axis_ticks.h"
#include "chart/chart_point.h"

namespace orvanta::gui {

enum class SeriesStyle {
  kLine,     // straight lines from point to point
  kStep,     // each value held until the next point, then a jump
  kMarkers,  // a mark at each point, no line
};

enum class MarkerShape { kCircle, kSquare, kRing };

struct SeriesLook {
  QString name;
  SeriesStyle style = SeriesStyle::kLine;
  QColor color = QColor(30, 90, 200);
  qreal lineWidth = 1.5;
  MarkerShape marker = MarkerShape::kCircle;
  qreal markerSize = 8;
};

struct AxisLook {
  enum class Kind {
    kValue,  // numbers
    kTime,   // wall-clock seconds (chart/time_ticks.h), labelled as dates and times
  };
  Kind kind = Kind::kValue;
  QString title;
  // Ticks every `fixedStep` from zero; 0: a round step that leaves room
  // between the labels.
  double fixedStep = 0;
  // How a value of this axis is read out at the mouse ("%1 км/ч"), and its
  // decimals there (-1: those of the tick labels).
  QString readout = QStringLiteral("%1");
  int readoutDecimals = -1;
};

struct ChartSeries {
  SeriesLook look;
  std::vector<chart::Point> points;
};

struct ChartModel {
  QString title;
  bool legendVisible = true;
  AxisLook x, y;
  chart::ValueRange xRange{0, 1}, yRange{0, 1};
  std::vector<ChartSeries> series;
};

}  // namespace orvanta::gui
