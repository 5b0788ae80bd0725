#pragma once
// A provisioning run on the terminal: a progress line per step on stderr,
// one result line per unit on stdout (in a dry run followed by the fields it
// would write), and the prompts to plug in and unplug the controllers.
#include <memory>

#include "provisioning/run_events.h"
#include "provisioning/provisioning_run.h"
#include "terminal.h"

namespace orvanta::cli {

class ProvisionPrinter final : public provisioning::RunEvents {
 public:
  // `watching`: controllers are awaited as they are plugged in.
  explicit ProvisionPrinter(bool watching) : watching_(watching) {}

  void WaitingForController() override;
  void ControllerFound(const std::string& port) override;
  void StepStarted(provisioning::Step step) override;
  void FirmwareProgress(int percent) override;
  void StepEnded(provisioning::Step step, provisioning::StepResult result,
                 const provisioning::Phrase& detail) override;
  void UnitEnded(const provisioning::UnitOutcome& outcome) override;
  void DisconnectController(const std::string& port) override;
  void ControllerGone(const std::string& port) override;
  void WaitingForAnswer(const std::vector<std::string>& ports) override;

  // The closing line: units done, succeeded and failed.
  static void PrintSummary(const provisioning::RunSummary& summary);

 private:
  bool watching_;
  std::unique_ptr<ProgressBar> firmwareBar_;
};

}  // namespace orvanta::cli
