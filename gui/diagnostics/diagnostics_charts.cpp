/*
 * Draws the status history as three line charts: supply voltages, GSM signal and analogue inputs.
 * The constructor creates the charts and six series in a fixed order, and ShowHistory relies on
 * that order when it refills them. Each refresh replaces all points, then adjusts the shared time
 * range and the voltage scale, and finally rewrites the text that screen readers get.
 */
#include "diagnostics/diagnostics_charts.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QStringList>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "diagnostics/state_drawings.h"

namespace orvanta::gui {

namespace {

// The chart takes ownership of the series, so nothing here has to delete it.
QLineSeries* AddSeries(QChart* chart, const QString& name, const QColor& color) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setColor(color);
  chart->addSeries(series);
  return series;
}

// Ties the series to the axes the chart has at this moment. Both the axes and the series must
// already have been added to the chart, otherwise the line would not follow the axis ranges.
void Attach(QChart* chart, QLineSeries* series) {
  for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
}
}  // namespace

DiagnosticsCharts::Chart DiagnosticsCharts::MakeChart(const QString& title, const QString& yTitle, double yMin,
                                                        double yMax) {
  // Five ticks on round numbers: every range below is a multiple of four steps.
  Chart c;
  c.chart = new QChart;
  c.chart->setTitle(title);
  c.chart->legend()->setAlignment(Qt::AlignBottom);
  c.chart->setMargins(QMargins(2, 2, 2, 2));
  c.x = new QValueAxis;
  c.x->setTitleText(tr("с"));
  c.x->setLabelFormat(QStringLiteral("%d"));
  c.x->setRange(0, 60);
  c.y = new QValueAxis;
  c.y->setTitleText(yTitle);
  c.y->setRange(yMin, yMax);
  // Five ticks make four equal steps: 4 for 0 to 16, 20 for -120 to -40 and 64 for 0 to 256. The
  // "%d" labels therefore show exact values.
  c.y->setTickCount(5);
  c.y->setLabelFormat(QStringLiteral("%d"));
  c.chart->addAxis(c.x, Qt::AlignBottom);
  c.chart->addAxis(c.y, Qt::AlignLeft);
  auto* view = new QChartView(c.chart);
  view->setAccessibleName(title);
  view->setAccessibleDescription(tr("Нет данных"));
  c.view = view;
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(260, 200);
  layout()->addWidget(view);
  return c;
}

DiagnosticsCharts::DiagnosticsCharts(QWidget* parent) : QWidget(parent) {
  // The layout must exist before the first MakeChart call, which adds its view through layout().
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  voltages_ = MakeChart(tr("Питание"), tr("В"), 0, 16);
  signal_ = MakeChart(tr("Сигнал GSM"), QStringLiteral("dBm"), -120, -40);
  analogue_ = MakeChart(tr("Аналоговые входы"), tr("отсчеты"), 0, 256);

  // The positions are fixed: 0 and 1 are the voltages, 2 the signal, 3 to 5 the analogue inputs.
  // ShowHistory fills and renames the series by these numbers.
  series_[0] = AddSeries(voltages_.chart, tr("Внешнее"), ToColor(diagnostics::kGreenRgb));
  series_[1] = AddSeries(voltages_.chart, tr("Аккумулятор"), ToColor(diagnostics::kAmberRgb));
  series_[2] = AddSeries(signal_.chart, tr("Уровень"), QColor(40, 80, 200));
  series_[3] = AddSeries(analogue_.chart, QStringLiteral("AN1"), QColor(200, 0, 0));
  series_[4] = AddSeries(analogue_.chart, QStringLiteral("AN2"), QColor(0, 160, 0));
  series_[5] = AddSeries(analogue_.chart, QStringLiteral("AN3"), QColor(0, 0, 200));
  Attach(voltages_.chart, series_[0]);
  Attach(voltages_.chart, series_[1]);
  Attach(signal_.chart, series_[2]);
  for (int i = 3; i < 6; ++i) Attach(analogue_.chart, series_[i]);
}

void DiagnosticsCharts::ShowHistory(const diagnostics::StatusHistory& history,
                                     const std::array<QString, 3>& analogueNames) {
  std::array<QList<QPointF>, 6> points;
  // Starting at 16 keeps the voltage scale from shrinking below its initial range when all
  // readings are low.
  double maxVolts = 16;
  for (const diagnostics::StatusSample& s : history.Samples()) {
    points[0].append({s.seconds, s.externalVolts});
    points[1].append({s.seconds, s.batteryVolts});
    // A signal the controller could not measure leaves a gap in the line's points.
    if (s.signalDbm) points[2].append({s.seconds, double(*s.signalDbm)});
    for (int k = 0; k < 3; ++k) points[3 + k].append({s.seconds, double(s.analogue[k])});
    maxVolts = std::max(maxVolts, std::max(s.externalVolts, s.batteryVolts));
  }
  for (int i = 0; i < 6; ++i) series_[i]->replace(points[i]);
  for (int k = 0; k < 3; ++k) series_[3 + k]->setName(analogueNames[k]);

  // The time axis covers at least 60 seconds: a history ending at 45 still shows 0 to 60, one
  // ending at 130 shows 0 to 130. The last sample is taken as the latest.
  const double end = history.Samples().empty() ? 60 : std::max(60.0, history.Samples().back().seconds);
  for (Chart* c : {&voltages_, &signal_, &analogue_}) c->x->setRange(0, end);
  // Rounds up to a multiple of 4 so the five ticks stay on whole volts: a peak of 16.5 gives 20,
  // with ticks every 5.
  voltages_.y->setRange(0, std::ceil(maxVolts / 4) * 4);
  // Comes last because the descriptions read the new points and the new analogue names.
  for (const Chart* c : {&voltages_, &signal_, &analogue_}) Describe(*c, end);
}

void DiagnosticsCharts::Describe(const Chart& c, double seconds) {
  // What a screen reader says of a chart: each line's latest value.
  QStringList values;
  for (QAbstractSeries* series : c.chart->series()) {
    // The cast holds because AddSeries, which creates only line series, is what fills these
    // charts.
    auto* line = static_cast<QLineSeries*>(series);
    // A line without points, such as a signal that was never measured, is left out of the
    // description.
    if (line->count() > 0)
      values << QStringLiteral("%1: %2").arg(line->name()).arg(line->at(line->count() - 1).y(), 0, 'f', 2);
  }
  c.view->setAccessibleDescription(values.isEmpty() ? tr("Нет данных")
                                                    : tr("За %1 с, последние значения: %2")
                                                          .arg(seconds, 0, 'f', 0)
                                                          .arg(values.join(QStringLiteral(", "))));
}

// Uses the same numbering as the constructor. Series 2 can have fewer points than the others,
// since unmeasured signals are skipped.
int DiagnosticsCharts::PointCount(int series) const { return int(series_.at(size_t(series))->count()); }

}  // namespace orvanta::gui
