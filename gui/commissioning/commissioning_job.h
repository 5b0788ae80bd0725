#pragma once
// A commissioning run as jobs of the link service. The run itself lives in
// a RunState shared between the window and its jobs: the first job runs it
// through, later ones repeat a step of it or keep a changed vehicle form;
// all of them on the exchange thread, one at a time, never on the GUI
// thread. What the run tells reaches the window through the job's line; the
// technician's answers go to the run through its AnswerChannel, which the
// run waits on between two status reads, and the job stops when the window
// closes (the channel is stopped and the service's stop is looked at in
// every wait).
#include <memory>

#include "commissioning/run.h"
#include "link/window_job.h"

namespace orvanta::gui {

class CommissioningWindow;

struct RunState {
  explicit RunState(commissioning::RunSettings runSettings) : settings(std::move(runSettings)) {}
  commissioning::RunSettings settings;
  // The window gives the technician's answers here, from the GUI thread.
  const std::unique_ptr<commissioning::AnswerChannel> answers = std::make_unique<commissioning::AnswerChannel>();
  // Made by the first job and used by the jobs alone, on the exchange thread.
  std::unique_ptr<commissioning::RunEvents> events;
  std::unique_ptr<commissioning::CommissioningRun> run;
};

// The whole run; the window hears it through the job's line.
WindowJob<CommissioningWindow> MakeRunJob(std::shared_ptr<RunState> state);
// One step of that run again.
WindowJob<CommissioningWindow> MakeRepeatJob(std::shared_ptr<RunState> state, commissioning::StepId step);
// The vehicle form changed after the run: kept with the run in the journal.
WindowJob<CommissioningWindow> MakeVehicleJob(std::shared_ptr<RunState> state, commissioning::VehicleForm vehicle);

}  // namespace orvanta::gui
