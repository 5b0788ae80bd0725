#pragma once
// Gathering what a support bundle holds. What the program knows needs no
// controller; what the controller tells is asked for over a session, which
// any front end runs on its own exchange thread.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/controller_session.h"
#include "support/support_data.h"

namespace orvanta {

// The reports a bundle holds: the controller's last thousand.
inline constexpr int kSupportBundleReports = 1000;

// The program's version text, the system, the moment and the port check of
// `chosenPort` (empty: every port). The exchanges and the controller are
// left to the caller.
SupportData GatherProgramFacts(const std::string& programVersionText, const std::string& chosenPort);

struct ControllerGathering {
  int reports = kSupportBundleReports;
  // Reports received so far and the total asked for, during the download.
  std::function<void(int received, int total)> progress;
};

// Asks the session's controller for its identity and status, statistics,
// configuration and last reports; each safe exchange is repeated under the
// session's retry rule. Nothing when the controller does not answer the
// status request or refuses the keys: asking further would only wait. What
// could not be read is said in `notes` (in the user's language), a port that
// has gone apart from a controller that does not answer.
std::optional<ControllerFacts> GatherControllerFacts(ControllerSession& session, const ControllerGathering& how,
                                                     std::vector<std::string>* notes);

}  // namespace orvanta
