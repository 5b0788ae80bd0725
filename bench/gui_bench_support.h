#pragma once
// What the window benchmarks share: the longest stall of the GUI event loop
// (gui_gap_meter.h), and a full memory of the simulated vehicle's reports.
#include <vector>

#include "gui_gap_meter.h"
#include "link/codec/report_point.h"
#include "sim/options.h"
#include "sim/track.h"

namespace orvanta::bench {

inline constexpr size_t kFullMemory = 29124;

// A full memory of the simulated vehicle's track, oldest first.
inline const std::vector<ReportPoint>& FullMemoryTrack() {
  static const std::vector<ReportPoint> track = [] {
    orvanta::sim::TrackGenerator generator(1, orvanta::sim::kDefaultClockStart);
    std::vector<ReportPoint> reports;
    for (size_t i = 0; i < kFullMemory; ++i) reports.push_back(generator.Next().ToPoint());
    return reports;
  }();
  return track;
}

}  // namespace orvanta::bench
