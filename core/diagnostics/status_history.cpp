#include "diagnostics/status_history.h"

namespace orvanta::diagnostics {

StatusSample SampleOf(const ControllerStatus& status, double seconds) {
  StatusSample sample;
  sample.seconds = seconds;
  sample.externalVolts = ExtPowerVolts(status.extPowerRaw);
  sample.batteryVolts = BatteryVolts(status.batteryRaw);
  if (status.signalDbm != kSignalUnknown) sample.signalDbm = -int(status.signalDbm);
  sample.analogue = {status.an1, status.an2, status.an3};
  return sample;
}

void StatusHistory::Add(const StatusSample& sample) {
  if (samples_.size() >= capacity_) {
    // Keep the first sample and every second one after it: the span stays.
    size_t kept = 0;
    for (size_t i = 0; i < samples_.size(); i += 2) samples_[kept++] = samples_[i];
    samples_.resize(kept);
  }
  samples_.push_back(sample);
}

}  // namespace orvanta::diagnostics
