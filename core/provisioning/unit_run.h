#pragma once
// One controller's turn: identify it, find its ID in the journal (or give it
// the next free one), then the firmware, configuration, ID and password
// steps, each journalled as it ends. A failed step ends the unit's turn
// (the run goes on with the next unit); a unit plugged in again repeats its
// steps, each of which only changes what still differs.
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "provisioning/controller_steps.h"
#include "provisioning/journal.h"
#include "provisioning/run_events.h"
#include "provisioning/run_settings.h"
#include "provisioning/unit_outcome.h"

namespace orvanta::provisioning {

// The IDs a dry run would have given, since it journals nothing: the next
// unit of the same dry run must not be shown the same ID.
struct PlannedIds {
  std::map<std::string, int> byImei;
  std::set<int> given;
};

class UnitRun {
 public:
  UnitRun(const RunSettings& settings, Journal& journal, PlannedIds& planned, RunEvents& events,
          const std::atomic<bool>& stop)
      : settings_(settings), journal_(journal), planned_(planned), events_(events), stop_(stop),
        steps_(settings, events) {}

  UnitOutcome Run(const std::string& port);

 private:
  using Clock = std::chrono::steady_clock;
  struct Started {
    std::string at;  // UTC, as journalled
    Clock::time_point clock;
  };

  Started Begin(Step step);
  // Journals the step (held back until the unit has its journal row) and
  // tells the front end.
  void End(Step step, const Started& started, const StepEnd& end);
  // Ends the unit's turn at a failed step.
  UnitOutcome& Fail(Step step, const Phrase& why);
  UnitOutcome& Finish();
  // The status read that identifies the unit and opens it; false when the
  // unit's turn is over.
  bool Identify(const std::string& port);
  // The unit's journal row and ID; false when the range is full.
  bool ClaimId();
  std::optional<int> PlannedId();
  // Where the unit is, for its journal row.
  Sighting Seen() const { return {outcome_.port, outcome_.reportedId}; }
  bool Stopped();
  bool RunStep(Step step, const std::function<StepEnd()>& work);

  const RunSettings& settings_;
  Journal& journal_;
  PlannedIds& planned_;
  RunEvents& events_;
  const std::atomic<bool>& stop_;
  ControllerSteps steps_;
  UnitOutcome outcome_;
  bool openedWithNewPassword_ = false;
  std::optional<int64_t> row_;           // the unit's journal row, once it has one
  std::vector<StepRecord> heldRecords_;  // steps ended before the row existed
};

// The IMEI of a status record: its digits, or none when the controller
// reported none ("?" or an empty text).
std::optional<std::string> ImeiOf(const ControllerStatus& status);

}  // namespace orvanta::provisioning
