#pragma once
// The longest time between two ticks of a 1 ms timer on the GUI thread: how
// long the event loop went without running while the window worked.
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace orvanta::bench {

class GapMeter {
 public:
  GapMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const auto now = std::chrono::steady_clock::now();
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
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::duration longest_{};
};

}  // namespace orvanta::bench
