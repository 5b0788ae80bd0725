#pragma once
// The thresholds and time limits of a run. The defaults are what a fitted
// installation must show; a front end may change them, and the tests give
// short limits with a clock of their own.
#include <cstdint>

namespace orvanta::commissioning {

struct Limits {
  double supplyMinVolts = 9.0;
  double supplyMaxVolts = 32.0;
  // Below this the backup battery counts as absent.
  double batteryPresentVolts = 3.0;
  // Weakest GSM signal that passes.
  int signalMinDbm = -95;
  // Time limits of the steps that wait for the controller's state.
  int64_t fixTimeoutMs = 5 * 60 * 1000;
  int64_t networkTimeoutMs = 2 * 60 * 1000;    // registration, signal, the TCP connection
  int64_t reportTimeoutMs = 3 * 60 * 1000;     // a new report stored
  int64_t actionTimeoutMs = 2 * 60 * 1000;     // a line seen after the technician acts
  int64_t sensorTimeoutMs = 30 * 1000;         // a digital fuel sensor's first answer
  // For the controller's first answer; -1: until the run is stopped.
  int64_t connectTimeoutMs = -1;
  // Between two reads of the live state while a step waits.
  int refreshMs = 1000;
  // How long the controller keeps its GPRS connection down after the
  // program asked it to (kGprsSuspensionMs of controller/operations.h).
  int64_t gprsSuspensionMs = 10 * 60 * 1000;
};

}  // namespace orvanta::commissioning
