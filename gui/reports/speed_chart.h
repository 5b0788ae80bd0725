#pragma once
// Speed over time of the loaded reports, with the ignition and input events
// marked and the selected report ringed. Times read in the viewer's time
// display.
#include <QChartView>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "reports/report_table.h"
#include "reports/report_time_display.h"

class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace orvanta::gui {

class SpeedChart : public QChartView {
  Q_OBJECT
 public:
  explicit SpeedChart(QWidget* parent = nullptr);

  // Draws the reports anew (in the order received).
  void Update(const orvanta::ReportTable& table, const orvanta::ReportTimeDisplay& display);
  void SetSelected(std::optional<orvanta::ReportTable::Id> id);

  // What is drawn (for tests): points of the speed line and of the markers.
  int SpeedPointCount() const;
  int IgnitionMarkCount() const;
  int InputMarkCount() const;
  // The time span of the reports drawn ("с ... по ..."), empty without any.
  const QString& SpanText() const { return span_; }

  QSize sizeHint() const override { return {420, 240}; }

 private:
  QLineSeries* speed_;
  QScatterSeries* ignition_;
  QScatterSeries* inputs_;
  QScatterSeries* selected_;
  QDateTimeAxis* timeAxis_;
  QValueAxis* speedAxis_;
  std::vector<std::optional<QPointF>> pointOfId_;
  QString span_;
};

}  // namespace orvanta::gui
