// The diagnostics window's polling turn against the unpaced simulated
// controller: status (with the output check), statistics and a pending
// service action (the test melody). `turn_over_exchanges` is the turn's time
// over the time the same three exchanges take when sent directly, one after
// the other: the turn adds nothing to them but its pauses (and the retry
// rule's bookkeeping around its reads).
//
//   bench_diagnostics_turn --benchmark_filter=NoPauses    the turn itself
//   bench_diagnostics_turn --benchmark_filter=WithPauses  with the five 300 ms
//       pauses of the window; `beyond_pauses_ms` is what the turn takes
//       beyond them, `beyond_pauses_over_exchanges` its ratio to the exchanges
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "controller/operations.h"
#include "diagnostics/diagnostics_poll.h"
#include "diagnostics/poll_exchanges.h"
#include "link/serial/link_engine.h"
#include "session/controller_session.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {
using namespace orvanta::diagnostics;
using Clock = std::chrono::steady_clock;

class NullSink : public DiagnosticsSink {
 public:
  void OnNoLink() override { ++failures; }
  void OnInputConfig(const InputConfig&) override {}
  void OnStatus(const ControllerStatus&, std::optional<uint8_t>) override {}
  void OnStats(const ControllerStats&) override {}
  bool AskBatteryOff(const char*) override { return false; }
  int failures = 0;
};

// A simulated controller and the program's channel to it.
struct Bench {
  std::unique_ptr<orvanta::sim::PtyHost> host = std::make_unique<orvanta::sim::PtyHost>(orvanta::sim::Options{});
  orvanta::ControllerSession session;
  LinkEngine* port = &session.Engine();
  ServiceRequests requests;
  NullSink sink;

  Bench() {
    host->Start();
    session.Open(host->DevicePath());
  }

  // The turn's three exchanges sent directly; their time in seconds.
  double Exchanges() {
    ControllerStatus status{};
    ControllerStats stats{};
    const auto start = Clock::now();
    const bool ok = ReadStatus(*port, &status, 500, false, true) > 0 && ReadStatisticsQuietly(*port, &stats) > 0 &&
                    PlayMelody(*port, 3, 5) > 0;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ok ? seconds : -1;
  }
};

void RunTurns(benchmark::State& state, int pauseMs) {
  Bench b;
  DiagnosticsPoll poll(b.session, b.requests, b.sink, {false, 5, pauseMs});
  const DiagnosticsPoll::Wait wait = [](int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return false;
  };
  poll.Turn(wait);  // the configuration, the session and the output check come first
  double turns = 0, exchanges = 0;
  for (auto _ : state) {
    // The direct exchanges first, then the turn: each starts after the
    // other's last reply, so neither inherits a busier line.
    const double direct = b.Exchanges();
    b.requests.RequestAction(ServiceAction::kMelody, "", 2);
    const auto start = Clock::now();
    poll.Turn(wait);
    const double turn = std::chrono::duration<double>(Clock::now() - start).count();
    if (b.sink.failures || direct < 0 || b.requests.PendingAction().action != ServiceAction::kNone) {
      state.SkipWithError("exchange failed");
      break;
    }
    state.SetIterationTime(turn);
    turns += turn;
    exchanges += direct;
  }
  const double pauses = 5 * pauseMs / 1000.0 * double(state.iterations());
  state.counters["exchanges_ms"] = 1000 * exchanges / double(state.iterations());
  if (pauseMs == 0) {
    state.counters["turn_over_exchanges"] = turns / exchanges;
  } else {
    state.counters["beyond_pauses_ms"] = 1000 * (turns - pauses) / double(state.iterations());
    state.counters["beyond_pauses_over_exchanges"] = (turns - pauses) / exchanges;
  }
}

void BM_DiagnosticsTurnNoPauses(benchmark::State& state) { RunTurns(state, 0); }
void BM_DiagnosticsTurnWithPauses(benchmark::State& state) { RunTurns(state, 300); }

}  // namespace

BENCHMARK(BM_DiagnosticsTurnNoPauses)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagnosticsTurnWithPauses)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
