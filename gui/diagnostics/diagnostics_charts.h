#pragma once
// Live charts of the diagnostics window over the time it is open: supply and
// battery voltages, the GSM signal, and the raw AN1-AN3 readings.
#include <QWidget>
#include <array>

#include "diagnostics/status_history.h"

namespace orvanta::gui {

class ChartWidget;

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
  struct Line {
    ChartWidget* chart = nullptr;
    int series = 0;
  };
  ChartWidget* MakeChart(const QString& title, const QString& yTitle, const QString& readout, double yMin, double yMax);
  Line AddLine(ChartWidget* chart, const QString& name, const QColor& color);
  static void SetValueRange(ChartWidget* chart, double low, double high);
  static void Describe(ChartWidget* chart, double seconds);

  ChartWidget* voltages_;
  ChartWidget* signal_;
  ChartWidget* analogue_;
  std::array<Line, 6> lines_{};
};

}  // namespace orvanta::gui
