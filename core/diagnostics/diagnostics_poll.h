#pragma once
// The diagnostics window's polling turns, without any window: read the input
// configuration once, then in every turn the status, the statistics, the
// GPRS suspension and the pending service action, then the statistics reset,
// with a pause between the steps. What was read goes to a sink; the window's
// sink hands the values to its own thread.
//
// The reads (configuration, status, statistics) may safely reach the
// controller twice: they go through the session's retry rule, so one lost
// frame on a poor line does not show the no-link state. The service actions
// (outputs, counter reset, deleting reports, battery off, statistics reset,
// test call, melody) and the GPRS suspension have an effect and are sent once.
//
// A turn: [configuration while unknown] pause, status (+ output commands),
// pause, statistics, pause, [suspend GPRS] pending action, pause, statistics
// reset, pause. A failed status or statistics request makes the next turn
// read the configuration again. The stop is looked at in every pause and
// before every request that follows one, so nothing is sent once it is set.
#include <cstdint>
#include <functional>
#include <optional>

#include "diagnostics/service_requests.h"
#include "diagnostics/status.h"
#include "diagnostics/status_view.h"
#include "session/controller_session.h"

namespace orvanta::diagnostics {

// Told on the thread that runs the turns.
class DiagnosticsSink {
 public:
  virtual ~DiagnosticsSink() = default;
  // A request failed (or the configuration could not be read).
  virtual void OnNoLink() = 0;
  virtual void OnInputConfig(const InputConfig& config) = 0;
  // `syncedOutputs` is set once, with the controller's outputs the check
  // boxes take before the window compares them.
  virtual void OnStatus(const ControllerStatus& status, std::optional<uint8_t> syncedOutputs) = 0;
  virtual void OnStats(const ControllerStats& stats) = 0;
  // The battery question (Yes/No, warning icon); true for Yes. The turn
  // waits for the answer.
  virtual bool AskBatteryOff(const char* question) = 0;
};

struct PollSettings {
  bool stopGprs = false;    // suspend GPRS in every turn
  uint8_t voiceVolume = 0;  // volume of the test melody
  int pauseMs = 300;        // between the steps of a turn
};

class DiagnosticsPoll {
 public:
  // Waits up to `ms` for the stop; true when it is set (0: only looks).
  using Wait = std::function<bool(int ms)>;

  DiagnosticsPoll(ControllerSession& session, ServiceRequests& requests, DiagnosticsSink& sink,
                  PollSettings settings);

  // Runs turns until the stop.
  void Run(const Wait& wait);
  // One turn; false when the stop came.
  bool Turn(const Wait& wait);
  // Forget the configuration: the next turn reads it first.
  void ForgetConfig() { configKnown_ = false; }
  bool ConfigKnown() const { return configKnown_; }

 private:
  bool ReadInputConfig();
  bool StatusStep(const Wait& wait);
  bool StatsStep();
  void ActionStep(const Wait& wait);
  void StatsResetStep();

  ControllerSession& session_;
  ServiceRequests& requests_;
  DiagnosticsSink& sink_;
  PollSettings settings_;
  bool configKnown_ = false;
  ControllerStatus lastStatus_{};
};

}  // namespace orvanta::diagnostics
