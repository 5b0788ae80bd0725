#pragma once
// A commissioning run as it is kept: who the controller is, the vehicle and
// the work, and every step with its state, what it measured and when. The
// journal, the certificate and the JSON export all read this one record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commissioning/step.h"
#include "commissioning/values.h"
#include "commissioning/vehicle.h"


namespace orvanta::commissioning {

struct StepOutcome {
  StepId step;
  StepState state = StepState::kWaiting;
  Detail detail;  // why it failed or was skipped, or what it saw (Russian, marked)
  // A skip's reason as the technician typed it (kept as typed, never translated).
  std::string skipReason;
  MeasuredValues values;
  std::string started;  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
  std::string ended;    // empty while waiting
  int attempts = 0;     // 1 for the first try, more when repeated
};

struct ControllerIdentity {
  std::string imei;  // digits; empty when the controller reported none
  int controllerId = 0;
  std::string firmware;       // "m07.12 p03.05"
  std::string receiver;       // "GPS", "ГЛОНАСС+GPS Navior24", ...
  std::string configChecksum;  // MD5 of the 164-byte configuration, hexadecimal
  std::string profileName;     // the fleet profile compared with; empty: none
  std::string profileChecksum;
};

struct RunRecord {
  std::string runId;    // a random UUID, also in the certificate's QR code
  std::string started;  // UTC, as above
  std::string finished;  // empty while the run goes on (or after a crash)
  ControllerIdentity controller;
  VehicleForm vehicle;
  std::vector<StepOutcome> steps;

  // The outcome of `step`, or null when the run has no such step.
  StepOutcome* Find(StepId step);
  const StepOutcome* Find(StepId step) const;
  // No step failed (skipped steps do not fail a run).
  bool NoneFailed() const;
  // Every step has ended.
  bool Complete() const;
};

// "passed" when every step passed or was skipped, "failed" when one failed,
// "unfinished" while a step has not ended.
std::string RunResultKey(const RunRecord& run);

// A new run identifier: 32 hexadecimal digits as a UUID, "8-4-4-4-12".
std::string NewRunId();

// The current time as the journal writes it ("2027-01-03T20:05:09Z").
std::string UtcNow();

}  // namespace orvanta::commissioning
