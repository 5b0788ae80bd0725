/*
 * Gathers the facts for a support bundle step by step and writes them as one file. The program's
 * facts come first, then the controller's if the session has a port, then the exchange log, all
 * collected in one SupportData. A stop request is looked at between steps, before writing starts,
 * and ends the job with only `stopped` set.
 */
#include "support/support_bundle_job.h"

#include "fileio/write_failure.h"
#include "session/controller_session.h"
#include "support/support_bundle.h"
#include "support/support_gathering.h"

namespace orvanta::gui {

SupportBundleOutcome MakeSupportBundle(ControllerSession& session, const SupportBundleRequest& request,
                                       const SupportBundleProgress& progress) {
  SupportBundleOutcome outcome;
  // An empty std::function would throw when called, so both callbacks are tested first and may be
  // left unset.
  const auto stopped = [&] { return progress.stopRequested && progress.stopRequested(); };
  const auto tell = [&](SupportBundleStage stage) {
    if (progress.stage) progress.stage(stage);
  };

  tell(SupportBundleStage::kPortCheck);
  SupportData data = GatherProgramFacts(request.program, request.port);
  if (stopped()) {
    outcome.stopped = true;
    return outcome;
  }
  // The session's own port decides here; request.port only feeds the port check above.
  if (session.PortName().empty()) {
    data.notes.push_back(request.noPortNote);
  } else {
    tell(SupportBundleStage::kController);
    ControllerGathering how;
    how.progress = progress.reports;
    data.controller = GatherControllerFacts(session, how, &data.notes);
  }
  // Taken last, so that the bundle's own exchanges are in it.
  data.exchanges = session.Log().Entries();
  if (stopped()) {
    outcome.stopped = true;
    return outcome;
  }

  tell(SupportBundleStage::kWriting);
  std::error_code error;
  std::string detail;
  // A stop requested from here on has no effect.
  outcome.written = SupportBundle(data).Write(request.path, &error, &detail) == WriteOutcome::kWritten;
  if (!outcome.written) outcome.error = detail.empty() ? DescribeFileWriteError(request.path, error) : detail;
  outcome.controllerAnswered = data.controller.has_value();
  // Moved only after Write, which needs the notes still in `data`.
  outcome.notes = std::move(data.notes);
  return outcome;
}

}  // namespace orvanta::gui
