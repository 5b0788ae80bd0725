// Painting the report viewer's speed chart with a full memory: 29124
// reports of the simulated vehicle's track (speed line, ignition and input
// marks), drawn into an image the size of the chart in the viewer. The
// chart draws each series from at most four points per pixel column;
// BM_SpeedChartEveryPointLine draws the speed line alone through every
// point with the chart's pen, as a chart without that reduction would, for
// the ratio. BM_SpeedChartHoverRepaint is a move of the mouse over it.
//
//   bench_gui_chart_paint --benchmark_filter=SpeedChart
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <vector>

#include "chart/chart_painter.h"
#include "reports/report_table.h"
#include "reports/report_time_display.h"
#include "reports/speed_chart.h"
#include "sim/options.h"
#include "sim/track.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
constexpr size_t kMemory = 29124;
constexpr int kWidth = 600, kHeight = 270;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_gui_chart_paint";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// The chart with a full memory of reports, as the viewer shows it.
SpeedChart& Chart() {
  static SpeedChart* chart = [] {
    App();
    orvanta::sim::TrackGenerator generator(1, orvanta::sim::kDefaultClockStart);
    std::vector<ReportPoint> reports;
    for (size_t i = 0; i < kMemory; ++i) reports.push_back(generator.Next().ToPoint());
    static ReportTable table;
    table.Insert(reports);
    auto* c = new SpeedChart;
    c->resize(kWidth, kHeight);
    c->Update(table, ReportTimeDisplay(2));
    return c;
  }();
  return *chart;
}

// The whole chart drawn, as after new reports or a resize.
void BM_SpeedChartPaint(benchmark::State& state) {
  SpeedChart& chart = Chart();
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(chart.font());
    PaintChart(painter, chart.Model(), chart.Frame(), chart.palette());
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["points"] = double(chart.SpeedPointCount());
  state.counters["drawn"] = double(DrawnPoints(chart.Model().series[0], chart.Frame()).size());
}
BENCHMARK(BM_SpeedChartPaint)->Unit(benchmark::kMillisecond);

// The widget repainted with the mouse over it: the chart's picture and the
// read-out of the nearest point, as every move of the mouse does.
void BM_SpeedChartHoverRepaint(benchmark::State& state) {
  SpeedChart& chart = Chart();
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  const ChartFrame frame = chart.Frame();
  const QPointF at = frame.ToPixel(chart.Model().series[0].points[kMemory / 2]);
  bool shown = false;
  for (auto _ : state) {
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    chart.render(&image);
    shown = shown || !chart.HoverText().isEmpty();
    benchmark::DoNotOptimize(image.constBits());
  }
  if (!shown) state.SkipWithError("no read-out at the mouse");
}
BENCHMARK(BM_SpeedChartHoverRepaint)->Unit(benchmark::kMillisecond);

// The speed line alone through every one of its points.
void BM_SpeedChartEveryPointLine(benchmark::State& state) {
  SpeedChart& chart = Chart();
  const ChartFrame frame = chart.Frame();
  const ChartSeries& speed = chart.Model().series[0];
  QPolygonF line;
  for (const chart::Point& p : speed.points) line << frame.ToPixel(p);
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(frame.plot);
    painter.setPen(QPen(speed.look.color, state.range(0) == 0 ? speed.look.lineWidth : 1.0, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPolyline(line);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["points"] = double(line.size());
}
// Argument 0: the series' own pen (1.5 pixels); 1: the one-pixel pen the
// chart takes for a line denser than its pixel columns.
BENCHMARK(BM_SpeedChartEveryPointLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
