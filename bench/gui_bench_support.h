#pragma once
// What the window benchmarks share: the longest stall of the GUI event loop,
// and a full memory of the simulated vehicle's reports.
#include <QTimer>
#include <chrono>
#include <vector>

#include "link/codec/report_point.h"
#include "sim/options.h"
#include "sim/track.h"

namespace orvanta::bench {

// The longest time between two ticks of a 1 ms timer on the GUI thread.
class GapMeter {
  using Clock = std::chrono::steady_clock;

 public:
  GapMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const auto now = Clock::now();
      if (started_) longest_ = std::max(longest_, now - last_);
      started_ = true;
      last_ = now;
    });
    timer_.start();
  }
  double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  QTimer timer_;
  bool started_ = false;
  Clock::time_point last_;
  Clock::duration longest_{};
};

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
