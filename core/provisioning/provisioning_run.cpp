#include "provisioning/provisioning_run.h"

#include "provisioning/unit_run.h"

namespace orvanta::provisioning {

RunSummary ProvisioningRun::Run(const std::atomic<bool>& stop) {
  RunSummary summary;
  if (!settings_.dryRun) {
    RunRecord run;
    run.profileName = settings_.profile.name;
    run.profileChecksum = settings_.profile.checksum;
    run.idRange = settings_.ids ? settings_.ids->Text() : "";
    run.firmwareFile = settings_.firmware ? settings_.firmware->versionText : "";
    journal_.BeginRun(run, JournalNow());
  }
  ports_.Listen(events_);
  PlannedIds planned;
  const auto more = [&] { return settings_.count <= 0 || summary.units < settings_.count; };
  while (more() && !stop.load()) {
    events_.WaitingForController();
    const std::optional<std::string> port = ports_.NextPort(stop);
    if (!port) break;
    events_.ControllerFound(*port);
    // The unit's session (and with it the port) is closed when its turn is
    // over: the wait below asks the port who is there.
    const UnitOutcome outcome = UnitRun(settings_, journal_, planned, events_, stop).Run(*port);
    ++summary.units;
    ++(outcome.succeeded ? summary.succeeded : summary.failed);
    if (outcome.rangeFull) {
      summary.rangeFull = true;
      break;
    }
    events_.DisconnectController(*port);
    if (more() && !ports_.WaitGone(*port, stop)) break;
  }
  summary.stopped = stop.load();
  return summary;
}

}  // namespace orvanta::provisioning
