#pragma once
// A commissioning run on one controller session: reads the controller's
// configuration to plan the steps, then goes through them, reading the live
// status every `refreshMs` while a step waits (for a fix, for the technician
// to turn the key), asking where a person must answer, and keeping each step
// in the journal as it ends. The front end (the window's job, the command
// line) hears everything through RunEvents, on the run's own thread, and
// answers through the RunControl.
//
// The run itself never asks the controller to suspend its GPRS connection,
// and nothing else runs on the session meanwhile; a suspension the program
// asked for earlier in the session makes the GSM step's TCP check a skip
// with its reason rather than a failure.
//
// Exchanges: the reads (status, configuration) may safely reach the
// controller twice and go through the session's retry rule; switching an
// output has a physical effect and is sent once. An output is left as the
// run found it, whatever happens to the step.
//
// A step whose status read gets no answer fails with "нет связи"; the run
// then waits for the controller to answer again before the next step. A
// journal that cannot be written is told once and written again at every
// step end, so nothing measured is lost while the record is in memory.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "commissioning/answers.h"
#include "commissioning/checks.h"
#include "commissioning/limits.h"
#include "commissioning/record.h"
#include "config/devcfg.h"

namespace orvanta {
class ControllerSession;
}

namespace orvanta::commissioning {

struct FleetProfileRef {
  DeviceConfig config{};
  std::string name;
  std::string checksum;
};

struct RunSettings {
  Limits limits;
  // Compared with the controller's configuration in the identity step.
  std::optional<FleetProfileRef> profile;
  // "Calibrate.ini", for the fuel sensors' tables.
  std::filesystem::path calibrationFile;
  // The journal; empty: none (nothing is kept but the record in memory).
  std::filesystem::path journal;
  // The vehicle as given in advance (the command line's options).
  VehicleForm vehicle;
  // A person is there: the interactive steps are asked and a failed step is
  // offered again. Without one they are skipped as not checked.
  bool interactive = true;
  // The vehicle step asks for the form to be confirmed (the window); else
  // it takes `vehicle` as given.
  bool confirmVehicle = false;
};

// What the run shows while a step waits: the step's values as measured now,
// what it still waits for, and the time left.
struct LiveState {
  StepId step;
  MeasuredValues values;
  Detail waitingFor;
  int64_t remainingMs = -1;  // -1: no time limit
  ControllerStatus status{};
};

class RunEvents {
 public:
  virtual ~RunEvents() = default;
  // The steps are known (all waiting) and the controller identified.
  virtual void Planned(const RunRecord& run) { (void)run; }
  virtual void StepStarted(const StepOutcome& step) { (void)step; }
  virtual void Live(const LiveState& live) { (void)live; }
  virtual void Asked(const Prompt& prompt) { (void)prompt; }
  virtual void StepEnded(const StepOutcome& step) { (void)step; }
  // The controller stopped answering / answers again.
  virtual void LinkLost() {}
  virtual void LinkBack() {}
  // The journal could not be written (once until it can again), and can.
  virtual void JournalFailed(const std::string& reason) { (void)reason; }
  virtual void JournalWritten() {}
  virtual void Ended(const RunRecord& run) { (void)run; }
};

class CommissioningRun {
 public:
  CommissioningRun(ControllerSession& session, RunSettings settings, RunEvents& events, RunControl& control);
  ~CommissioningRun();

  // The whole run; returns the record (also when stopped midway: the steps
  // not reached are still waiting and `finished` is empty).
  const RunRecord& Run();
  // Runs one step of this run again (the window's "Повторить"); false when
  // the run has no such step or was never planned.
  bool Repeat(StepId step);
  // The vehicle form changed after its step (the window's form); kept.
  void SetVehicle(const VehicleForm& vehicle);

  const RunRecord& Record() const { return record_; }

 private:
  class Keeper;
  struct Watch;

  bool Connect();
  // Reads the status until the controller answers; none when stopped or
  // after `timeoutMs` (-1: no limit).
  std::optional<ControllerStatus> WaitForLink(int64_t timeoutMs = -1);
  std::optional<ControllerStatus> ReadStatus();
  void RunStepAt(size_t index);
  // Runs the step into `outcome`; false when the run was stopped.
  bool Execute(StepOutcome& outcome);
  uint64_t Ask(StepId step, PromptKind kind, Detail text);

  bool Identity(StepOutcome& outcome);
  bool Gsm(StepOutcome& outcome);
  // Time left of a GPRS suspension the program asked of this controller in
  // this session (0: none in force).
  int64_t OwnGprsSuspensionLeftMs();
  bool Automatic(StepOutcome& outcome, int64_t timeoutMs, PromptKind kind, Detail text,
                 const std::function<Verdict(const ControllerStatus&, int64_t elapsedMs)>& judge);
  bool SeenInTurn(StepOutcome& outcome, const char* firstText, const char* secondText,
                  const std::function<Verdict(const ControllerStatus&, int phase)>& judge, MeasuredValues seen);
  bool Output(StepOutcome& outcome);
  bool FuelSensor(StepOutcome& outcome);
  bool Vehicle(StepOutcome& outcome);
  void NotChecked(StepOutcome& outcome);
  // Polls until `judge` decides; none when stopped.
  std::optional<Verdict> Poll(StepId step, int64_t timeoutMs, uint64_t prompt,
                              const std::function<std::optional<ControllerStatus>()>& read,
                              const std::function<Verdict(const ControllerStatus&, int64_t elapsedMs)>& judge,
                              std::optional<Answer>* answer = nullptr);
  bool SwitchOutput(int k, bool on);

  ControllerSession& session_;
  RunSettings settings_;
  RunEvents& events_;
  RunControl& control_;
  std::unique_ptr<Keeper> keeper_;
  RunRecord record_;
  DeviceConfig config_{};
  ControllerStatus first_{};  // the first status of the run
  bool planned_ = false;
  bool linkLost_ = false;
  uint64_t nextPrompt_ = 1;
};

// Why a step failed when its controller stopped answering.
inline constexpr const char* kNoLinkDetail = OV_TEXT("нет связи");

}  // namespace orvanta::commissioning
