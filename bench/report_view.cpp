// The report list with a full memory: 29124 reports going into the list's
// model block by block (as a download delivers them) and at once, sorting
// them by each of the twenty columns, and scrolling through the whole list a
// page at a time with every visible cell drawn.
//
//   bench_report_view --benchmark_filter=Sort     one sort per column
//   bench_report_view --benchmark_filter=Scroll   milliseconds per page
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <memory>
#include <vector>

#include "gui_bench_support.h"
#include "reports/report_columns.h"
#include "reports/report_list_model.h"
#include "sim/options.h"
#include "sim/track.h"
#include "widgets/styled_list_delegate.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
constexpr size_t kMemory = orvanta::bench::kFullMemory;
constexpr size_t kBlock = 400;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_report_view";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

const std::vector<ReportPoint>& Track() { return orvanta::bench::FullMemoryTrack(); }

// The list as the viewer has it: a model with a table view over it.
struct List {
  QApplication& app = App();
  ReportListModel model;
  QTableView view;
  List() {
    view.setModel(&model);
    view.setItemDelegate(new StyledItemDelegate(&view));
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
  }
  void LoadInBlocks() {
    const auto& track = Track();
    for (size_t at = 0; at < track.size(); at += kBlock)
      model.AddBlock(std::span(track).subspan(at, std::min(kBlock, track.size() - at)));
  }
};

void BM_LoadFullMemoryInBlocks(benchmark::State& state) {
  List list;
  list.model.Sort({int(state.range(0)), false});
  for (auto _ : state) {
    list.model.Clear();
    list.LoadInBlocks();
  }
  state.counters["reports"] = double(list.model.rowCount());
}

void BM_LoadFullMemoryAtOnce(benchmark::State& state) {
  List list;
  for (auto _ : state) {
    list.model.Clear();
    list.model.AddBlock(Track());
  }
}

// Each run starts from the download's order (time, newest first), with a
// selected row that follows its report.
void BM_SortByColumn(benchmark::State& state) {
  const int column = int(state.range(0));
  List list;
  list.model.AddBlock(Track());
  list.view.selectRow(1234);
  bool descending = false;
  for (auto _ : state) {
    state.PauseTiming();
    list.model.Sort({0, true});
    state.ResumeTiming();
    list.model.Sort({column, descending});
    descending = !descending;
  }
  state.SetLabel(std::string(orvanta::ReportColumnTitle(column)));
}

// One page down the full list, every visible cell drawn.
void BM_ScrollFullListPageByPage(benchmark::State& state) {
  List list;
  list.model.AddBlock(Track());
  list.view.resize(1180, 480);
  list.view.show();
  QScrollBar* bar = list.view.verticalScrollBar();
  QPixmap canvas(list.view.viewport()->size());
  for (auto _ : state) {
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    list.view.viewport()->render(&canvas);
  }
  state.counters["rows_per_page"] = double(bar->pageStep());
}

// For comparison, the re-sort the original list used: for every place i, swap
// in each later report that belongs before it. Quadratic: run on the first
// `n` reports; the full memory takes (29124 / n)^2 times as long.
void BM_QuadraticResortForComparison(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const orvanta::ReportOrder order{6, false};
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<ReportPoint> r(Track().begin(), Track().begin() + ptrdiff_t(n));
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i; j < n; ++j)
        if (!order(r[i], r[j])) std::swap(r[i], r[j]);  // key(j) <= key(i)
    benchmark::DoNotOptimize(r.data());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double ratio = double(kMemory) * kMemory / (double(n) * n);
  state.counters["full_memory_estimate_s"] = ratio * seconds / double(state.iterations());
}

BENCHMARK(BM_LoadFullMemoryInBlocks)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullMemoryAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByColumn)->DenseRange(0, orvanta::kReportColumnCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFullListPageByPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadraticResortForComparison)->Arg(2000)->Unit(benchmark::kMillisecond);
}  // namespace
