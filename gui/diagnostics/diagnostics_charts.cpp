#include "diagnostics/diagnostics_charts.h"

#include <QHBoxLayout>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_widget.h"
#include "diagnostics/state_drawings.h"

namespace orvanta::gui {

ChartWidget* DiagnosticsCharts::MakeChart(const QString& title, const QString& yTitle, const QString& readout,
                                          double yMin, double yMax) {
  auto* chart = new ChartWidget(this);
  chart->SetTitle(title);
  chart->SetAxis(Qt::Horizontal, {.title = tr("с"), .readout = tr("%1 с"), .readoutDecimals = 0});
  chart->SetRange(Qt::Horizontal, 0, 60);
  chart->SetAxis(Qt::Vertical, {.title = yTitle, .readout = readout});
  SetValueRange(chart, yMin, yMax);
  chart->setAccessibleName(title);
  chart->setAccessibleDescription(tr("Нет данных"));
  chart->setMinimumSize(260, 200);
  layout()->addWidget(chart);
  return chart;
}

// Five ticks on round numbers: every range the charts show is a multiple of
// four steps.
void DiagnosticsCharts::SetValueRange(ChartWidget* chart, double low, double high) {
  AxisLook y = chart->Model().y;
  y.fixedStep = (high - low) / 4;
  chart->SetAxis(Qt::Vertical, y);
  chart->SetRange(Qt::Vertical, low, high);
}

DiagnosticsCharts::Line DiagnosticsCharts::AddLine(ChartWidget* chart, const QString& name, const QColor& color) {
  return {chart, chart->AddSeries({.name = name, .color = color})};
}

DiagnosticsCharts::DiagnosticsCharts(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  voltages_ = MakeChart(tr("Питание"), tr("В"), tr("%1 В"), 0, 16);
  signal_ = MakeChart(tr("Сигнал GSM"), QStringLiteral("dBm"), QStringLiteral("%1 dBm"), -120, -40);
  analogue_ = MakeChart(tr("Аналоговые входы"), tr("отсчеты"), QStringLiteral("%1"), 0, 256);
  lines_[0] = AddLine(voltages_, tr("Внешнее"), ToColor(diagnostics::kGreenRgb));
  lines_[1] = AddLine(voltages_, tr("Аккумулятор"), ToColor(diagnostics::kAmberRgb));
  lines_[2] = AddLine(signal_, tr("Уровень"), QColor(40, 80, 200));
  lines_[3] = AddLine(analogue_, QStringLiteral("AN1"), QColor(200, 0, 0));
  lines_[4] = AddLine(analogue_, QStringLiteral("AN2"), QColor(0, 160, 0));
  lines_[5] = AddLine(analogue_, QStringLiteral("AN3"), QColor(0, 0, 200));
}

void DiagnosticsCharts::ShowHistory(const diagnostics::StatusHistory& history,
                                    const std::array<QString, 3>& analogueNames) {
  std::array<std::vector<chart::Point>, 6> points;
  for (auto& line : points) line.reserve(history.Samples().size());
  double maxVolts = 16;
  for (const diagnostics::StatusSample& s : history.Samples()) {
    points[0].push_back({s.seconds, s.externalVolts});
    points[1].push_back({s.seconds, s.batteryVolts});
    // A signal the controller could not measure is a gap in the line.
    points[2].push_back({s.seconds, s.signalDbm ? double(*s.signalDbm) : std::numeric_limits<double>::quiet_NaN()});
    for (int k = 0; k < 3; ++k) points[size_t(3 + k)].push_back({s.seconds, double(s.analogue[size_t(k)])});
    maxVolts = std::max(maxVolts, std::max(s.externalVolts, s.batteryVolts));
  }
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i].chart->SetPoints(lines_[i].series, std::move(points[i]));
  for (int k = 0; k < 3; ++k) analogue_->SetSeriesName(lines_[size_t(3 + k)].series, analogueNames[size_t(k)]);

  const double end = history.Samples().empty() ? 60 : std::max(60.0, history.Samples().back().seconds);
  for (ChartWidget* c : {voltages_, signal_, analogue_}) c->SetRange(Qt::Horizontal, 0, end);
  SetValueRange(voltages_, 0, std::ceil(maxVolts / 4) * 4);
  for (ChartWidget* c : {voltages_, signal_, analogue_}) Describe(c, end);
}

void DiagnosticsCharts::Describe(ChartWidget* chart, double seconds) {
  // What a screen reader says of a chart: each line's latest value.
  QStringList values;
  for (const ChartSeries& series : chart->Model().series) {
    const auto last = std::find_if(series.points.rbegin(), series.points.rend(),
                                   [](const chart::Point& p) { return !chart::IsGap(p); });
    if (last != series.points.rend()) values << QStringLiteral("%1: %2").arg(series.look.name).arg(last->y, 0, 'f', 2);
  }
  chart->setAccessibleDescription(
      values.isEmpty()
          ? tr("Нет данных")
          : tr("За %1 с, последние значения: %2").arg(seconds, 0, 'f', 0).arg(values.join(QStringLiteral(", "))));
}

int DiagnosticsCharts::PointCount(int series) const {
  const Line& line = lines_.at(size_t(series));
  return line.chart->PointCount(line.series);
}

}  // namespace orvanta::gui
