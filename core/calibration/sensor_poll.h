#pragma once
// The calibration window's live reading, without any window: one read at a
// time on a controller session. A read asks for the status; while the
// controller has not been found answering it then asks for the
// configuration too, to learn which inputs are fuel-level sensors. Both
// requests only read, so they may safely reach the controller twice: they go
// through the session's retry rule.
//
// Reads of one poll must not overlap (the desktop program runs each as one
// job of its link service, and those run one at a time).
#include <functional>

#include "calibration/fuel_sensors.h"
#include "diagnostics/status.h"

namespace orvanta {

class ControllerSession;

// What one read found.
struct SensorSample {
  bool answered = false;      // the controller answered the status request
  bool connectedNow = false;  // this read found the controller answering again: `sensors` is new
  FuelSensors sensors{};      // set with `connectedNow`
  ControllerStatus status{};    // the status, when answered
  int controllerId = 0;       // the controller ID the link holds after the read
};

class SensorPoll {
 public:
  // The status request's time-out; no message box on failure, the password
  // prompt allowed.
  static constexpr int kStatusTimeoutMs = 500;

  // One read. `stopRequested`, looked at between the status and the
  // configuration request, keeps the second from being sent.
  SensorSample Read(ControllerSession& session, const std::function<bool()>& stopRequested = {});

  // The controller answered the last read and its configuration is known.
  bool Connected() const { return connected_; }

 private:
  bool connected_ = false;
};

}  // namespace orvanta
