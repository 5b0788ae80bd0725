/*
 * Draws one calibration table as three series: a line through the value at each reading, markers
 * at the entered points, and a square at the live reading. SetTable and SetReading may come in
 * either order, since both store their input and then let PlaceMarker work out the square from the
 * two.
 */
#include "calibration/calibration_chart.h"

#include <algorithm>

namespace orvanta::gui {

CalibrationChart::CalibrationChart(QWidget* parent) : ChartWidget(parent) {
  SetLegendVisible(false);
  line_ = AddSeries({.name = tr("Значение, л"), .color = QColor(32, 159, 223), .lineWidth = 2});
  points_ =
      AddSeries({.name = tr("Точки"), .style = SeriesStyle::kMarkers, .color = QColor(153, 202, 83), .markerSize = 8});
  marker_ = AddSeries({.name = tr("Показание датчика"),
                       .style = SeriesStyle::kMarkers,
                       .color = QColor(255, 127, 127),
                       .marker = MarkerShape::kSquare,
                       .markerSize = 11});
  SetAxis(Qt::Horizontal,
          {.title = tr("Показание"), .fixedStep = 50, .readout = tr("показание %1"), .readoutDecimals = 0});
  SetRange(Qt::Horizontal, 0, 255);
  SetAxis(Qt::Vertical, {.title = tr("Значение, л"), .readout = tr("%1 л"), .readoutDecimals = 2});
  setMinimumSize(260, 200);
  setAccessibleName(tr("График тарировки"));
  // Comes last because it fills the three series and refines the vertical axis made above.
  SetTable(nullptr);
}

void CalibrationChart::SetTable(const CalibrationTable* table) {
  std::vector<chart::Point> line, points;
  if (table) {
    table_ = *table;
    line.reserve(kTraceReadings);
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      const chart::Point point{double(reading), table->values[size_t(reading)]};
      line.push_back(point);
      if (table->defined[size_t(reading)]) points.push_back(point);
    }
  } else {
    table_.reset();
  }
  // Counted before the move below, which leaves `points` with no dependable size.
  const qsizetype entered = qsizetype(points.size());
  SetPoints(line_, std::move(line));
  SetPoints(points_, std::move(points));
  // Without a table the axis still needs a span: (255 - 0) / 5 asks for a grid step of at least
  // 51.
  double low = 0, high = 255;
  if (table) {
    const auto [min, max] = std::minmax_element(table->values.begin(), table->values.end());
    low = *min;
    high = *max;
  }
  // Grid lines on round numbers, about five of them.
  AxisLook y = Model().y;
  y.fixedStep = chart::RoundStepAtLeast((high - low) / 5);
  // `y` is a copy of the present look, so the title and readout stay and only the step changes.
  SetAxis(Qt::Vertical, y);
  const chart::ValueRange range = chart::WidenToSteps(low, high, y.fixedStep);
  SetRange(Qt::Vertical, range.low, range.high);
  PlaceMarker();
  // What a screen reader says of the picture.
  setAccessibleDescription(table ? tr("Точек: %1, от %2 до %3 л").arg(entered).arg(low, 0, 'f', 2).arg(high, 0, 'f', 2)
                                 : tr("Нет таблицы"));
}

void CalibrationChart::SetReading(std::optional<int> reading) {
  reading_ = reading;
  PlaceMarker();
}

void CalibrationChart::PlaceMarker() {
  std::vector<chart::Point> marker;
  // A reading outside the table would index past its values; the empty vector then wipes the
  // previous square.
  if (table_ && reading_ && *reading_ >= 0 && *reading_ < kTraceReadings)
    marker.push_back({double(*reading_), table_->values[size_t(*reading_)]});
  SetPoints(marker_, std::move(marker));
}

std::optional<QPointF> CalibrationChart::Marker() const {
  const auto& points = Model().series[size_t(marker_)].points;
  if (points.empty()) return std::nullopt;
  return QPointF(points.front().x, points.front().y);
}

}  // namespace orvanta::gui
