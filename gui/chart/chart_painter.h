#pragma once
// Draws a chart laid out by LayOutChart: the card, grid and axes, the
// series (long lines reduced to what the pixels can show), the legend and
// the read-out at the mouse.
#include <QPainter>
#include <QPalette>
#include <optional>

#include "chart/chart_frame.h"
#include "chart/chart_model.h"

namespace orvanta::gui {

// The point the read-out is about.
struct ChartHover {
  int series = 0;
  size_t index = 0;
};

// The points a series' pen goes through (a step series' corners included),
// reduced to at most four per pixel column; markers one per pixel.
std::vector<chart::Point> DrawnPoints(const ChartSeries& series, const ChartFrame& frame);

void PaintChart(QPainter& painter, const ChartModel& model, const ChartFrame& frame, const QPalette& palette);

// The read-out's text: the series, then x and y as the axes write them.
QString HoverText(const ChartModel& model, const ChartFrame& frame, const ChartHover& hover);
void PaintHover(QPainter& painter, const ChartModel& model, const ChartFrame& frame, const ChartHover& hover,
                const QPalette& palette);

}  // namespace orvanta::gui
