#pragma once
// What a run tells its front end while it works: the command line prints
// it, a window shows it. Every call comes on the run's own thread, between
// exchanges; a window hands them to its own thread without waiting.
#include <string>
#include <vector>

#include "provisioning/phrase.h"
#include "provisioning/step.h"
#include "provisioning/unit_outcome.h"

namespace orvanta::provisioning {

class RunEvents {
 public:
  virtual ~RunEvents() = default;
  // Nothing to do until a controller is plugged in.
  virtual void WaitingForController() {}
  virtual void ControllerFound(const std::string& port) { (void)port; }
  virtual void StepStarted(Step step) { (void)step; }
  // A stage within a step ("reading", "writing", "verifying"), before the
  // exchanges it names.
  virtual void StepStage(Step step, const Phrase& stage) {
    (void)step;
    (void)stage;
  }
  virtual void FirmwareProgress(int percent) { (void)percent; }
  virtual void StepEnded(Step step, StepResult result, const Phrase& detail) {
    (void)step;
    (void)result;
    (void)detail;
  }
  virtual void UnitEnded(const UnitOutcome& outcome) { (void)outcome; }
  // The unit is done with: its port must go before the next one is taken.
  virtual void DisconnectController(const std::string& port) { (void)port; }
  // The controller on `port` is gone (the port went, or it no longer
  // answers there): that port takes the next controller.
  virtual void ControllerGone(const std::string& port) { (void)port; }
  // No controller answers on `ports`, the chosen ports free for the next
  // one: the run waits until one is connected.
  virtual void WaitingForAnswer(const std::vector<std::string>& ports) { (void)ports; }
};

}  // namespace orvanta::provisioning
