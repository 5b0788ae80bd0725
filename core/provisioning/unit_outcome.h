#pragma once
// How one controller's turn ended, and what a dry run found out about it.
#include <optional>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "provisioning/phrase.h"
#include "provisioning/step.h"

namespace orvanta::provisioning {

// A dry run's findings: what a real run would do to this unit.
struct DryRunFindings {
  std::optional<int> id;                              // the ID it would give
  std::vector<ConfigDifference> differences;  // controller -> profile, secrets hidden
  Phrase firmware;                                    // what would happen to the firmware; empty without a file
};

struct UnitOutcome {
  std::string port;
  std::optional<std::string> imei;  // none: reported none, or not identified
  bool identified = false;          // the status was read (IMEI known or known to be absent)
  std::optional<int> id;            // the ID it has (or, in a dry run, would get)
  std::optional<int> reportedId;    // the ID its frames carried when it came; known even when it refused the password
  std::string firmware;             // the controller's version at the end, when known
  bool succeeded = false;
  bool configurationWritten = false;
  std::optional<Step> failedStep;
  Phrase failure;                   // why that step failed
  bool rangeFull = false;           // no free ID was left: the run stops
  std::optional<DryRunFindings> dryRun;
};

// The result line: "ID 1042, IMEI 356789012345678: настроен, ПО m07.12
// p03.05, проверен", or the step that failed and why (user's language).
std::string ResultLine(const UnitOutcome& outcome);

}  // namespace orvanta::provisioning
