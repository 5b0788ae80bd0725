#pragma once
// Paces output to a serial line's speed: at B baud with 8N1 framing a
// character takes 10 / B seconds, so 57600 baud carries 5760 characters a
// second. Characters are handed over when the line would have delivered the
// last of them, never earlier.
#include <cstddef>
#include <cstdint>

namespace orvanta::sim {

class Pacer {
 public:
  explicit Pacer(uint32_t baud) : charUs_(baud ? 10e6 / baud : 0) {}

  bool Paced() const { return charUs_ > 0; }

  // `count` characters go on the line after those before them; returns the
  // time (µs) their last one has arrived. A line that was busy until moments
  // ago carries on from where it was, so a late look at the clock by the
  // caller does not slow the stream; after a pause it starts at `nowUs`.
  int64_t Schedule(int64_t nowUs, size_t count) {
    const double now = double(nowUs);
    const double start = freeUs_ >= now - kContinuousUs ? freeUs_ : now;
    freeUs_ = start + charUs_ * double(count);
    return int64_t(freeUs_ + 0.5);
  }

 private:
  static constexpr double kContinuousUs = 20000;
  double charUs_;
  double freeUs_ = -1e18;
};

}  // namespace orvanta::sim
