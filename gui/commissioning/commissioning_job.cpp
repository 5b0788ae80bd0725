/*
 * Builds the three jobs that work on one shared RunState: run it through, repeat a step, store a
 * vehicle form. The run job creates the event sink and the run; the other two find the run there
 * and return 0 if it was never made. While a run is under way its events are posted to the window
 * as calls of its On... methods. Around each wait-prone call the job's own stop is lent to the
 * answer channel and taken back afterwards.
 */
#include "commissioning/commissioning_job.h"

#include "commissioning/commissioning_window.h"

namespace orvanta::gui {
namespace {

using namespace orvanta::commissioning;

// The run's events, each one handed to the window's thread; the values are
// copied, so nothing the run owns is touched there.
class WindowEvents final : public RunEvents {
 public:
  explicit WindowEvents(WindowPost<CommissioningWindow> window) : window_(std::move(window)) {}

  void Planned(const RunRecord& run) override { Post([run](CommissioningWindow& w) { w.OnPlanned(run); }); }
  void StepStarted(const StepOutcome& step) override {
    Post([step](CommissioningWindow& w) { w.OnStepStarted(step); });
  }
  void Live(const LiveState& live) override { Post([live](CommissioningWindow& w) { w.OnLive(live); }); }
  void Asked(const Prompt& prompt) override { Post([prompt](CommissioningWindow& w) { w.OnAsked(prompt); }); }
  void StepEnded(const StepOutcome& step) override { Post([step](CommissioningWindow& w) { w.OnStepEnded(step); }); }
  void LinkLost() override { Post([](CommissioningWindow& w) { w.OnLink(false); }); }
  void LinkBack() override { Post([](CommissioningWindow& w) { w.OnLink(true); }); }
  void JournalFailed(const std::string& reason) override {
    Post([reason](CommissioningWindow& w) { w.OnJournal(reason, false); });
  }
  // OnJournal uses the reason only when nothing could be written, so an empty one does here.
  void JournalWritten() override { Post([](CommissioningWindow& w) { w.OnJournal({}, true); }); }
  void Ended(const RunRecord& run) override { Post([run](CommissioningWindow& w) { w.OnEnded(run); }); }

 private:
  template <class F>
  void Post(F call) {
    window_.Post(std::move(call));
  }

  WindowPost<CommissioningWindow> window_;
};

}  // namespace

WindowJob<CommissioningWindow> MakeRunJob(std::shared_ptr<RunState> runState) {
  return WindowJob(
      [](JobLine<CommissioningWindow>& line, const std::shared_ptr<RunState>& state) {
        JobControl& control = line.control;
        // Set before the run starts, so that a stop asked for early is already seen by its first
        // wait.
        state->answers->SetExternalStop([&control] { return control.StopRequested(); });
        // Made before the run, which is given a reference to it. RunState declares the events
        // ahead of the run, so the run is destroyed first.
        state->events = std::make_unique<WindowEvents>(line.window);
        state->run = std::make_unique<CommissioningRun>(line.session, state->settings, *state->events, *state->answers);
        // Run() returns when the whole check is over. The result says only whether there were
        // steps: a run with failed steps still gives 1, one without a plan gives 0.
        const bool planned = !state->run->Run().steps.empty();
        state->answers->SetExternalStop({});  // `control` ends with this job
        return planned ? 1 : 0;
      },
      std::move(runState));
}

// The step travels with the job as an extra argument and comes back as the last parameter of the
// function.
WindowJob<CommissioningWindow> MakeRepeatJob(std::shared_ptr<RunState> runState, StepId stepId) {
  return WindowJob(
      [](JobLine<CommissioningWindow>& line, const std::shared_ptr<RunState>& state, StepId step) {
        if (!state->run) return 0;
        // This job's stop, not the first one's (that job has ended).
        JobControl& control = line.control;
        state->answers->SetExternalStop([&control] { return control.StopRequested(); });
        // The same run object is used again, with the settings, events and answer channel it was
        // built with.
        const bool repeated = state->run->Repeat(step);
        state->answers->SetExternalStop({});
        return repeated ? 1 : 0;
      },
      std::move(runState), stepId);
}

// Does not use the line and sets no stop. It is a job all the same, so that the form is not
// changed while Run() or Repeat() is working on the same run.
WindowJob<CommissioningWindow> MakeVehicleJob(std::shared_ptr<RunState> runState, VehicleForm form) {
  return WindowJob(
      [](JobLine<CommissioningWindow>&, const std::shared_ptr<RunState>& state, const VehicleForm& vehicle) {
        if (!state->run) return 0;
        state->run->SetVehicle(vehicle);
        return 1;
      },
      std::move(runState), std::move(form));
}

}  // namespace orvanta::gui
