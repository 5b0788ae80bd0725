#pragma once
// The longest stall of the GUI event loop, for the window benchmarks and the
// figures of the Windows program under Wine (tests/windows/window_checks).
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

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

}  // namespace orvanta::bench
