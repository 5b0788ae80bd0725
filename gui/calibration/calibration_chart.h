#pragma once
// A chart of one calibration table: the litres over the readings 0..255 as
// the table computes them, the entered points, and the live reading marked
// on the line.
#include <QChartView>
#include <optional>

#include "calibration/calibration_table.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace orvanta::gui {

class CalibrationChart : public QChartView {
  Q_OBJECT
 public:
  explicit CalibrationChart(QWidget* parent = nullptr);

  // No table: an empty chart.
  void SetTable(const CalibrationTable* table);
  // The live reading, or none while no sensor answers.
  void SetReading(std::optional<int> reading);

  // What is drawn, for tests.
  int LinePointCount() const;
  int EnteredPointCount() const;
  std::optional<QPointF> Marker() const;

 private:
  void PlaceMarker();

  QLineSeries* line_;
  QScatterSeries* points_;
  QScatterSeries* marker_;
  QValueAxis* xAxis_;
  QValueAxis* yAxis_;
  std::optional<CalibrationTable> table_;
  std::optional<int> reading_;
};

}  // namespace orvanta::gui
