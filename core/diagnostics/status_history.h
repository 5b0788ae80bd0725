#pragma once
// The values the diagnostics window charts over the time it is open: supply
// and battery voltages, the GSM signal and the raw AN1-AN3 readings, one
// sample per status. The history keeps the whole span: when it is full every
// second sample is dropped, so a window left open for hours still charts its
// whole time at a coarser step.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "diagnostics/status.h"

namespace orvanta::diagnostics {

struct StatusSample {
  double seconds = 0;                  // since the window opened
  double externalVolts = 0;
  double batteryVolts = 0;
  std::optional<int> signalDbm;        // negative dBm; none when not determined
  std::array<int, 3> analogue{};       // raw AN1..AN3 (0..255)
};

StatusSample SampleOf(const ControllerStatus& status, double seconds);

class StatusHistory {
 public:
  explicit StatusHistory(size_t capacity = 4096) : capacity_(capacity < 2 ? 2 : capacity) {}
  void Add(const StatusSample& sample);
  const std::vector<StatusSample>& Samples() const { return samples_; }
  size_t Capacity() const { return capacity_; }
  void Clear() { samples_.clear(); }

 private:
  size_t capacity_;
  std::vector<StatusSample> samples_;
};

}  // namespace orvanta::diagnostics
