#pragma once
// Speed over time of the loaded reports, with the ignition and input events
// marked and the selected report ringed. Times read in the viewer's time
// display.
#include <QString>
#include <optional>
#include <vector>

#include "chart/chart_widget.h"
#include "reports/report_table.h"
#include "reports/report_time_display.h"

namespace orvanta::gui {

class SpeedChart : public ChartWidget {
  Q_OBJECT
 public:
  explicit SpeedChart(QWidget* parent = nullptr);

  // Draws the reports anew (in the order received).
  void Update(const orvanta::ReportTable& table, const orvanta::ReportTimeDisplay& display);
  void SetSelected(std::optional<orvanta::ReportTable::Id> id);

  // What is drawn (for tests): points of the speed line and of the markers.
  int SpeedPointCount() const { return PointCount(speed_); }
  int IgnitionMarkCount() const { return PointCount(ignition_); }
  int InputMarkCount() const { return PointCount(inputs_); }
  // The time span of the reports drawn ("с ... по ..."), empty without any.
  const QString& SpanText() const { return span_; }

 private:
  int speed_, ignition_, inputs_, selected_;
  std::vector<std::optional<chart::Point>> pointOfId_;
  QString span_;
};

}  // namespace orvanta::gui
