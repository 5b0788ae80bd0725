#include "commissioning/commissioning_job.h"

#include "commissioning/commissioning_window.h"

namespace orvanta::gui {
namespace {

using namespace orvanta::commissioning;

// The run's events, each one handed to the window's thread; the values are
// copied, so nothing the run owns is touched there.
class WindowEvents final : public RunEvents {
 public:
  WindowEvents(std::shared_ptr<Handoff> handoff, CommissioningWindow* window)
      : handoff_(std::move(handoff)), window_(window) {}

  void Planned(const RunRecord& run) override { Post([run](CommissioningWindow* w) { w->OnPlanned(run); }); }
  void StepStarted(const StepOutcome& step) override {
    Post([step](CommissioningWindow* w) { w->OnStepStarted(step); });
  }
  void Live(const LiveState& live) override { Post([live](CommissioningWindow* w) { w->OnLive(live); }); }
  void Asked(const Prompt& prompt) override { Post([prompt](CommissioningWindow* w) { w->OnAsked(prompt); }); }
  void StepEnded(const StepOutcome& step) override { Post([step](CommissioningWindow* w) { w->OnStepEnded(step); }); }
  void LinkLost() override { Post([](CommissioningWindow* w) { w->OnLink(false); }); }
  void LinkBack() override { Post([](CommissioningWindow* w) { w->OnLink(true); }); }
  void JournalFailed(const std::string& reason) override {
    Post([reason](CommissioningWindow* w) { w->OnJournal(reason, false); });
  }
  void JournalWritten() override { Post([](CommissioningWindow* w) { w->OnJournal({}, true); }); }
  void Ended(const RunRecord& run) override { Post([run](CommissioningWindow* w) { w->OnEnded(run); }); }

 private:
  template <class F>
  void Post(F call) {
    handoff_->Post([window = window_, call = std::move(call)] { call(window); });
  }

  std::shared_ptr<Handoff> handoff_;
  CommissioningWindow* window_;  // used only on the GUI thread, through the handoff
};

}  // namespace

Job MakeRunJob(std::shared_ptr<RunState> state, std::shared_ptr<Handoff> handoff, CommissioningWindow* window) {
  return [state, handoff, window](ControllerSession& session, JobControl& control) {
    state->answers->SetExternalStop([&control] { return control.StopRequested(); });
    state->events = std::make_unique<WindowEvents>(handoff, window);
    state->run = std::make_unique<CommissioningRun>(session, state->settings, *state->events, *state->answers);
    const bool planned = !state->run->Run().steps.empty();
    state->answers->SetExternalStop({});  // `control` ends with this job
    return planned ? 1 : 0;
  };
}

Job MakeRepeatJob(std::shared_ptr<RunState> state, StepId step) {
  return [state, step](ControllerSession&, JobControl& control) {
    if (!state->run) return 0;
    // This job's stop, not the first one's (that job has ended).
    state->answers->SetExternalStop([&control] { return control.StopRequested(); });
    const bool repeated = state->run->Repeat(step);
    state->answers->SetExternalStop({});
    return repeated ? 1 : 0;
  };
}

Job MakeVehicleJob(std::shared_ptr<RunState> state, VehicleForm vehicle) {
  return [state, vehicle](ControllerSession&, JobControl&) {
    if (!state->run) return 0;
    state->run->SetVehicle(vehicle);
    return 1;
  };
}

}  // namespace orvanta::gui
