#pragma once
// Live charts of the diagnostics window over the time it is open: supply and
// battery voltages, the GSM signal, and the raw AN1-AN3 readings.
#include <QWidget>
#include <array>

#include "diagnostics/status_history.h"

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace orvanta::gui {

class DiagnosticsCharts : public QWidget {
  Q_OBJECT
 public:
  explicit DiagnosticsCharts(QWidget* parent = nullptr);

  // Redraws the charts from `history`; `analogueNames` name the AN series
  // ("AN1 (0-2.5В)" or "ДУЖ №1").
  void ShowHistory(const diagnostics::StatusHistory& history, const std::array<QString, 3>& analogueNames);

  // Points of a series, for tests: 0 external, 1 battery, 2 signal, 3-5 AN1-AN3.
  int PointCount(int series) const;

 private:
  struct Chart {
    QChart* chart = nullptr;
    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
    QChartView* view = nullptr;
  };
  Chart MakeChart(const QString& title, const QString& yTitle, double yMin, double yMax);
  static void Describe(const Chart& c, double seconds);

  Chart voltages_, signal_, analogue_;
  std::array<QLineSeries*, 6> series_{};
};

}  // namespace orvanta::gui
