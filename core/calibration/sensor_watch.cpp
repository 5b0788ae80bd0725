/*
 * Picks the chosen sensor's value out of each status reply and keeps one flag, reportSilence_,
 * that limits the silence notice to one per silent spell.
 */
#include "calibration/sensor_watch.h"

namespace orvanta {

void SensorWatch::Select(int sensor) {
  sensor_ = sensor >= 0 && sensor <= 2 ? sensor : -1;
  reportSilence_ = true;
}

int SensorWatch::RawReading(const ControllerStatus& status, int sensor) {
  switch (sensor) {
    case 0: return status.an1;
    case 1: return status.an2;
    case 2: return status.an3;
    default: return -1;
  }
}

SensorWatch::Reading SensorWatch::Take(const ControllerStatus& status) {
  Reading reading;
  if (sensor_ < 0) return reading;
  const bool answers = sensor_ == 0 ? status.an1Ok : sensor_ == 1 ? status.an2Ok : status.an3Ok;
  if (answers) {
    reading.n = RawReading(status, sensor_);
    reportSilence_ = true;
  } else {
    // Right after Select, replies that are silent, silent, answering, silent give tellSilent true,
    // false, false, true.
    reading.tellSilent = reportSilence_;
    reportSilence_ = false;
  }
  return reading;
}

}  // namespace orvanta
