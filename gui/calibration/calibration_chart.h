#pragma once
// A chart of one calibration table: the litres over the readings 0..255 as
// the table computes them, the entered points, and the live reading marked
// on the line.
#include <QPointF>
#include <optional>

#include "calibration/calibration_table.h"
#include "chart/chart_widget.h"

namespace orvanta::gui {

class CalibrationChart : public ChartWidget {
  Q_OBJECT
 public:
  explicit CalibrationChart(QWidget* parent = nullptr);

  // No table: an empty chart.
  void SetTable(const CalibrationTable* table);
  // The live reading, or none while no sensor answers.
  void SetReading(std::optional<int> reading);

  // What is drawn, for tests.
  int LinePointCount() const { return PointCount(line_); }
  int EnteredPointCount() const { return PointCount(points_); }
  std::optional<QPointF> Marker() const;

 private:
  void PlaceMarker();

  int line_, points_, marker_;
  std::optional<CalibrationTable> table_;
  std::optional<int> reading_;
};

}  // namespace orvanta::gui
