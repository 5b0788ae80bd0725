/*
 * Draws a calibration table as a line over its readings, with the entered points and the live
 * reading as two scatter series. SetTable and SetReading may come in either order: both store
 * their part and then call PlaceMarker, which needs the two together. The vertical axis is
 * rescaled to round steps with each table.
 */
#include "calibration/calibration_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace orvanta::gui {

namespace {
// 1, 2 or 5 times a power of ten, at least `span`.
double RoundStep(double span) {
  // A zero, negative or non-finite span has no usable logarithm, so the step falls back to 1.
  // Otherwise a span of 30 gives power 10 and tries 10, 20, then 50, which is returned.
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(span)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= span) return factor * power;
  // Reached when the span is above five powers: 51 passes 10, 20 and 50 and gives 100.
  return 10 * power;
}
}  // namespace

CalibrationChart::CalibrationChart(QWidget* parent)
    // Built with its own chart: a view made without one creates a default
    // chart that setChart() would leave unowned.
    : QChartView(new QChart, parent),
      line_(new QLineSeries),
      points_(new QScatterSeries),
      marker_(new QScatterSeries),
      xAxis_(new QValueAxis),
      yAxis_(new QValueAxis) {
  QChart* chart = this->chart();
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  line_->setName(tr("Значение, л"));
  points_->setName(tr("Точки"));
  points_->setMarkerSize(8);
  marker_->setName(tr("Показание датчика"));
  marker_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  marker_->setMarkerSize(11);
  marker_->setColor(QColor(255, 127, 127));
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(line_), static_cast<QAbstractSeries*>(points_),
                                  static_cast<QAbstractSeries*>(marker_)})
    chart->addSeries(series);
  xAxis_->setRange(0, 255);
  xAxis_->setTickType(QValueAxis::TicksDynamic);
  xAxis_->setTickAnchor(0);
  xAxis_->setTickInterval(50);
  xAxis_->setLabelFormat(QStringLiteral("%d"));
  xAxis_->setTitleText(tr("Показание"));
  yAxis_->setTitleText(tr("Значение, л"));
  yAxis_->setLabelFormat(QStringLiteral("%g"));
  yAxis_->setTickType(QValueAxis::TicksDynamic);
  chart->addAxis(xAxis_, Qt::AlignBottom);
  chart->addAxis(yAxis_, Qt::AlignLeft);
  // An axis has to belong to the chart before a series can be attached to it, so this loop comes
  // after both addAxis calls.
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
  }
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(260, 200);
  setAccessibleName(tr("График тарировки"));
  SetTable(nullptr);
}

void CalibrationChart::SetTable(const CalibrationTable* table) {
  QList<QPointF> line, points;
  if (table) {
    // A copy is kept so that later readings can be placed without the caller's table.
    table_ = *table;
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      const QPointF point(reading, table->values[size_t(reading)]);
      line << point;
      if (table->defined[size_t(reading)]) points << point;
    }
  } else {
    table_.reset();
  }
  line_->replace(line);
  points_->replace(points);
  // The scale of the empty chart: a fifth of 255 is 51, the step becomes 100 and the axis runs
  // from 0 to 300.
  double low = 0, high = 255;
  if (table) {
    const auto [min, max] = std::minmax_element(table->values.begin(), table->values.end());
    low = *min;
    high = *max;
  }
  // Grid lines on round numbers, about five of them.
  const double step = RoundStep((high - low) / 5);
  yAxis_->setTickAnchor(0);
  yAxis_->setTickInterval(step);
  // The range widens to whole steps and is at least one step high. A flat table at 40 has step 1
  // and would give 40 to 40; the max makes it 40 to 41.
  yAxis_->setRange(std::floor(low / step) * step, std::max(std::ceil(high / step), std::floor(low / step) + 1) * step);
  // The marker's height comes from the table, so the stored reading is placed anew on the new
  // line.
  PlaceMarker();
  // What a screen reader says of the picture.
  setAccessibleDescription(table ? tr("Точек: %1, от %2 до %3 л")
                                       .arg(points.size())
                                       .arg(low, 0, 'f', 2)
                                       .arg(high, 0, 'f', 2)
                                 : tr("Нет таблицы"));
}

void CalibrationChart::SetReading(std::optional<int> reading) {
  reading_ = reading;
  PlaceMarker();
}

void CalibrationChart::PlaceMarker() {
  QList<QPointF> marker;
  // The range check guards the index into the values; a reading outside it shows no marker.
  if (table_ && reading_ && *reading_ >= 0 && *reading_ < kTraceReadings)
    marker << QPointF(*reading_, table_->values[size_t(*reading_)]);
  marker_->replace(marker);
}

int CalibrationChart::LinePointCount() const { return int(line_->count()); }
int CalibrationChart::EnteredPointCount() const { return int(points_->count()); }

std::optional<QPointF> CalibrationChart::Marker() const {
  if (marker_->count() == 0) return std::nullopt;
  return marker_->at(0);
}

}  // namespace orvanta::gui
