#pragma once
// A production-line run: one controller after another from a port source,
// each identified, brought to the fleet's firmware, configuration and
// password, numbered and journalled; after each one the run waits for its
// port to go before it takes the next. Runs on the caller's thread; a window
// runs it on a thread of its own and stops it through `stop`, which ends the
// run after the step at hand. Throws JournalError when the journal cannot be
// written (nothing more can be recorded, so nothing more is done).
#include <atomic>

#include "provisioning/journal.h"
#include "provisioning/port_source.h"
#include "provisioning/run_events.h"
#include "provisioning/run_settings.h"

namespace orvanta::provisioning {

struct RunSummary {
  int units = 0;
  int succeeded = 0;
  int failed = 0;
  bool rangeFull = false;  // the run stopped: no free ID was left
  bool stopped = false;    // the run was stopped from outside
  bool AllSucceeded() const { return failed == 0 && !rangeFull; }
};

class ProvisioningRun {
 public:
  ProvisioningRun(const RunSettings& settings, Journal& journal, PortSource& ports, RunEvents& events)
      : settings_(settings), journal_(journal), ports_(ports), events_(events) {}

  // Works until `settings.count` units are done, the ports run out, the
  // range is full or `stop` is set.
  RunSummary Run(const std::atomic<bool>& stop);

 private:
  const RunSettings& settings_;
  Journal& journal_;
  PortSource& ports_;
  RunEvents& events_;
};

}  // namespace orvanta::provisioning
