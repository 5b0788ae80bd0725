#pragma once
// How a benchmark over a paced serial line (common/paced_device.h) is
// reported against the line's own limit.
#include <benchmark/benchmark.h>

#include <string>

#include "common/paced_device.h"

namespace orvanta::bench {

using testutil::PacedDevice;

// A run's time and characters exchanged, against the time the line itself
// needs for them at `baud`: `line_ratio` is the run's time over that limit.
inline void ReportAgainstLine(benchmark::State& state, double seconds, double chars, uint32_t baud) {
  const double lineSeconds = chars * 10 / baud;
  state.SetIterationTime(seconds);
  state.counters["seconds"] = seconds;
  state.counters["chars"] = chars;
  state.counters["line_seconds_" + std::to_string(baud)] = lineSeconds;
  state.counters["line_ratio"] = seconds / lineSeconds;
}

}  // namespace orvanta::bench
