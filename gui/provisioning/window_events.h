#pragma once
// The run's events as the production-line window hears them: called on the
// run's thread, each one is handed to the window's display through the
// window's handoff, so nothing waits for the GUI thread and nothing reaches
// a window that has closed. The journal (the run's own, on the same thread)
// tells the ID a unit was given as soon as it has one.
#include <memory>
#include <optional>
#include <string>

#include "link/window_job.h"
#include "provisioning/journal.h"
#include "provisioning/run_events.h"

namespace orvanta::gui {

class ProvisioningWindow;
class RunDisplay;

class WindowEvents final : public provisioning::RunEvents {
 public:
  WindowEvents(WindowPost<ProvisioningWindow> window, provisioning::Journal& journal, bool dryRun)
      : window_(std::move(window)), journal_(journal), dryRun_(dryRun) {}

  void WaitingForController() override;
  void ControllerFound(const std::string& port) override;
  void StepStarted(provisioning::Step step) override;
  void StepStage(provisioning::Step step, const provisioning::Phrase& stage) override;
  void FirmwareProgress(int percent) override;
  void StepEnded(provisioning::Step step, provisioning::StepResult result,
                 const provisioning::Phrase& detail) override;
  void UnitEnded(const provisioning::UnitOutcome& outcome) override;
  void DisconnectController(const std::string& port) override;
  void ControllerGone(const std::string& port) override;

 private:
  // The journal's ID for the current unit, told once it has one.
  void TellId();
  // `show(display)` runs on the GUI thread while the window is open.
  template <class Show>
  void ToDisplay(Show&& show);

  WindowPost<ProvisioningWindow> window_;
  provisioning::Journal& journal_;
  bool dryRun_;
  std::optional<std::string> imei_;  // the current unit's, once identified
  bool idTold_ = false;
};

}  // namespace orvanta::gui
