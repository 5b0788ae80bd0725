// Commissioning against the simulated controller, its output paced to the
// line's 57600 baud:
//  - LiveRefreshInterval: the time between two refreshes of the live state
//    while a step waits (the GNSS step waiting for a fix that never comes,
//    for 8 s); the longest and the mean.
//  - GuiThreadStallOverARun: the longest the GUI thread goes without
//    running its event loop (a 1 ms timer) over a whole run in the window,
//    a technician answering every prompt as it comes.
//  - CertificateWrite: drawing the certificate of a whole run (17 steps) as
//    a PDF, DejaVu Sans embedded.
// Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>

#include "certificate_writer.h"
#include "commissioning/commissioning_window.h"
#include "commissioning/run.h"
#include "common/temp_dir.h"
#include "gui_bench_support.h"
#include "link/link_service.h"
#include "platform/utf8_path.h"
#include "session/controller_session.h"
#include "sim/control_commands.h"
#include "sim/pty_host.h"
#include "widgets/message_box.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::commissioning;

namespace {
using Clock = std::chrono::steady_clock;
constexpr uint32_t kBaud = 57600;

// Builds the one QApplication on first call and returns it afterwards. argc and argv are static
// because Qt keeps references to them for the application's whole life; the object itself is never
// deleted.
QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_gui_commissioning";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    // Must come before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SetMessageBoxHandler([](MessageIcon, const QString&, MessageButtons) { return MessageAnswer::Ok; });
    return new QApplication(argc, argv);
  }();
  return *application;
}

// A started simulated controller in a known state: ignition and motion are both off before a
// session opens, so a later "ignition on" or "motion on" is a real change for a waiting step to
// see.
struct Vehicle {
  sim::PtyHost host{[] {
    sim::Options options;
    options.baud = kBaud;
    options.liveIntervalMs = 300;
    return options;
  }()};
  Vehicle() {
    host.Start();
    Control("ignition off");
    Control("motion off");
  }
  void Control(const std::string& command) {
    // Goes through the host's Modify, which hands the lambda the controller to change, so commands
    // can be given while a run is talking to it.
    host.Modify([&](sim::Controller& c) { return sim::ApplyControlCommand(command, c); });
  }
};

// Counts the live refreshes of the GNSS step.
class Refreshes final : public RunEvents {
 public:
  // Keeps only a reference, so the channel has to outlive this object; the benchmark declares it
  // first.
  explicit Refreshes(AnswerChannel& answers) : answers_(answers) {}
  void Live(const LiveState& live) override {
    if (live.step.kind != StepKind::kGnss) return;
    const auto now = Clock::now();
    // The first live state only sets the starting mark. States at 0, 300 and 700 ms give two
    // intervals, 300 and 400: longest 400, total 700, mean 350.
    if (seen_) {
      const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
      longest = std::max(longest, ms);
      total += ms;
      ++intervals;
    }
    seen_ = true;
    last_ = now;
  }
  // The run goes no further than the GNSS step.
  void StepEnded(const StepOutcome& step) override {
    if (step.step.kind == StepKind::kGnss) answers_.Stop();
  }
  double longest = 0, total = 0;
  int intervals = 0;

 private:
  AnswerChannel& answers_;
  bool seen_ = false;
  Clock::time_point last_;
};

void LiveRefreshInterval(benchmark::State& state) {
  Vehicle vehicle;
  // Set before the session opens, so the GNSS step never sees a fix and keeps refreshing until its
  // time limit.
  vehicle.Control("fix none");
  testutil::TempDir dir;
  for (auto _ : state) {
    ControllerSession session;
    session.Open(vehicle.host.DevicePath());
    AnswerChannel answers;
    Refreshes events(answers);
    RunSettings settings;
    settings.limits.fixTimeoutMs = 8000;
    // Nothing in this benchmark answers prompts; the run is ended by StepEnded stopping the
    // channel after the GNSS step.
    settings.interactive = false;
    CommissioningRun run(session, settings, events, answers);
    run.Run();
    state.counters["max_interval_ms"] = events.longest;
    // Fewer than two live states leave no interval, and the mean is then reported as 0 instead of
    // dividing by zero.
    state.counters["mean_interval_ms"] = events.intervals ? events.total / events.intervals : 0;
    state.counters["refreshes"] = events.intervals;
  }
}
BENCHMARK(LiveRefreshInterval)->Iterations(1)->Unit(benchmark::kMillisecond);

using orvanta::bench::GapMeter;

void GuiThreadStallOverARun(benchmark::State& state) {
  Application();
  Vehicle vehicle;
  testutil::TempDir dir;
  ControllerSession::Options options;
  auto session = std::make_unique<ControllerSession>(std::move(options));
  session->Open(vehicle.host.DevicePath());
  LinkService link(std::move(session));
  for (auto _ : state) {
    CommissioningWindow window(link, dir.path());
    window.show();
    // Created after show(), so building the window is not counted. The meter's timer ticks only
    // while this thread processes events, which is what makes a long gap a stall.
    GapMeter meter;
    const auto start = Clock::now();
    window.Start();
    // 0 means nothing answered yet, so the loop relies on prompt ids being nonzero.
    uint64_t answered = 0;
    while (window.Running()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      const auto& prompt = window.OpenPrompt();
      // A prompt stays open over several passes; comparing ids makes the technician act once for
      // each.
      if (!prompt || prompt->id == answered) continue;
      const std::string& text = prompt->text.pattern;
      // These compare with the prompt's exact Russian pattern. If the wording changes there, it
      // must change here too, or the simulated vehicle stays as it was and the step sees no
      // response.
      if (text == "Включите зажигание") vehicle.Control("ignition on");
      if (text == "Выключите зажигание") vehicle.Control("ignition off");
      if (text == "Пошевелите контроллер") vehicle.Control("motion on");
      if (prompt->kind == PromptKind::kYesNo || prompt->kind == PromptKind::kVehicle) window.Answer(AnswerKind::kYes);
      // Moves on past a failed step so the run still reaches its end; the failure then shows in
      // the "passed" counter.
      if (prompt->kind == PromptKind::kAfterFailure) window.Answer(AnswerKind::kNext);
      answered = prompt->id;
    }
    state.counters["max_gap_ms"] = meter.LongestMs();
    state.counters["run_seconds"] = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["passed"] = RunResultKey(window.Record()) == "passed";
  }
}
// One iteration, because the vehicle is built outside the loop: a second run would start with the
// ignition and motion the first one left.
BENCHMARK(GuiThreadStallOverARun)->Iterations(1)->Unit(benchmark::kMillisecond);

RunRecord WholeRun() {
  RunRecord run;
  run.runId = NewRunId();
  run.started = run.finished = "2027-01-03T20:05:09Z";
  run.controller = {"355961829254155", 4, "m07.12 p03.05", "GPS", std::string(32, 'e'), "Автобаза 3", std::string(32, 'a')};
  run.vehicle = {"А123ВС 77", "XTA21099071234567", "ГАЗель Next", "48210", "ООО «Вектор»", "Петров П. П.", "Без замечаний"};
  std::vector<StepId> steps = {{StepKind::kIdentity}, {StepKind::kPower},  {StepKind::kGnss},   {StepKind::kGsm},
                               {StepKind::kMemory},   {StepKind::kIgnition}, {StepKind::kPulseInput, 1},
                               {StepKind::kInput, 2}, {StepKind::kMotion}};
  // Nine steps so far, four outputs here, then one fuel sensor, two analogue inputs and the
  // vehicle step: 9 + 4 + 1 + 2 + 1 = 17.
  for (int k = 1; k <= 4; ++k) steps.push_back({StepKind::kOutput, k});
  steps.push_back({StepKind::kFuelSensor, 1});
  steps.push_back({StepKind::kAnalogue, 2});
  steps.push_back({StepKind::kAnalogue, 3});
  steps.push_back({StepKind::kVehicle});
  for (const StepId& id : steps)
    run.steps.push_back({id, StepState::kPassed, {}, {}, {Number("supply_v", 13.84, 2), Number("battery_v", 3.91, 2), YesNo("charging", true)},
                         run.started, run.finished, 1});
  return run;
}

void CertificateWrite(benchmark::State& state) {
  // Qt needs an application object before fonts can be used to draw text.
  Application();
  const RunRecord run = WholeRun();
  for (auto _ : state) {
    const QByteArray pdf = certificate::CertificatePdf(run, text::Language::kRussian);
    benchmark::DoNotOptimize(pdf.size());
    state.counters["pdf_kb"] = double(pdf.size()) / 1024;
  }
}
BENCHMARK(CertificateWrite)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
