#pragma once
// A vehicle with a controller fitted, in a test: the simulated controller
// driven through its control commands, the program's session opened to it,
// a technician who does what each prompt asks (turns the key, presses the
// door switch, answers Yes about the load) unless a test tells them
// otherwise, and a journal and calibration file in a fresh directory.
//
// The run waits with a clock of its own (AnswerChannel's virtual time), so
// a five-minute limit passes in as many status reads as it has refreshes,
// without sleeping; the technician acts on the run's own thread as each
// prompt appears, so nothing depends on which thread gets somewhere first.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commissioning/run.h"
#include "common/temp_dir.h"
#include "config/field_groups.h"
#include "controller/operations.h"
#include "session/controller_session.h"
#include "sim/control_commands.h"
#include "sim/pty_host.h"

namespace testutil {

using namespace orvanta;
using namespace orvanta::commissioning;

// The configuration of the fitted vehicle: the door switch on IN2 (its
// edges are logged), IN1 counting pulses, ДУЖ №1 in place of AN1, GPRS to a
// server.
inline DeviceConfig FittedConfig(DeviceConfig config) {
  HwModeGroup hw = GetHwMode(config);
  hw.inputMode[0] = 1;
  hw.fuelSensor[0] = true;
  SetHwMode(&config, hw);
  LogGroup log = GetLog(config);
  log.edges.rising[1] = log.edges.falling[1] = true;
  SetLog(&config, log);
  std::snprintf(config.apn, sizeof config.apn, "%s", "internet");
  config.serverIp = 0x0A000001;
  config.serverPort = 20100;
  return config;
}

class Technician final : public RunEvents {
 public:
  explicit Technician(orvanta::sim::PtyHost& host, AnswerChannel& answers) : host_(host), answers_(answers) {}

  // What the technician does on a prompt whose text pattern starts with
  // `pattern`, instead of the usual: control commands, then an answer.
  struct Action {
    std::vector<std::string> commands;
    AnswerKind answer = AnswerKind::kNext;
    bool answers = false;
    std::string reason;
    bool usual = false;  // only counts the prompt: the technician does the usual
  };
  void On(const std::string& pattern, Action action) { overrides_[pattern].push_back(std::move(action)); }
  // After a failed step: these commands (the cause removed), then Repeat.
  void RepeatAfterFailure(std::vector<std::string> commands) { repairs_.push_back(std::move(commands)); }
  VehicleForm vehicle{"А123ВС 77", "XTA21099071234567", "ВАЗ 21099", "123456", "ООО «Ромашка»", "Иванов И. И.", ""};

  void Control(const std::string& command) {
    const auto problem = host_.Modify([&](orvanta::sim::Controller& c) { return orvanta::sim::ApplyControlCommand(command, c); });
    EXPECT_FALSE(problem) << *problem;
  }

  // RunEvents
  void Asked(const Prompt& prompt) override {
    prompts.push_back(prompt);
    for (auto& [pattern, actions] : overrides_) {
      if (!prompt.text.pattern.starts_with(pattern) || actions.empty()) continue;
      const Action action = actions.front();
      actions.erase(actions.begin());
      if (action.usual) break;
      for (const std::string& c : action.commands) Control(c);
      if (action.answers) answers_.Give({prompt.id, action.answer, action.reason, {}});
      return;
    }
    Usual(prompt);
  }
  void StepStarted(const StepOutcome& step) override {
    if (onStepStarted) onStepStarted(step);
  }
  void StepEnded(const StepOutcome& step) override { ended.push_back(step); }
  void Live(const LiveState& live) override {
    ++liveStates;
    if (onLive) onLive(live);
  }
  void LinkLost() override { ++linkLosses; }
  void JournalFailed(const std::string& reason) override { journalProblems.push_back(reason); }
  void JournalWritten() override { ++journalRecoveries; }

  std::vector<Prompt> prompts;
  std::vector<StepOutcome> ended;
  std::vector<std::string> journalProblems;
  int journalRecoveries = 0;
  int liveStates = 0;
  int linkLosses = 0;
  // Runs with each status read of a step: a test that unplugs in mid-step.
  std::function<void(const Prompt&)> onPrompt;
  // Runs as each step (and each repeat of one) starts, and with each live
  // state a waiting step shows.
  std::function<void(const StepOutcome&)> onStepStarted;
  std::function<void(const LiveState&)> onLive;

 private:
  void Usual(const Prompt& prompt) {
    if (onPrompt) onPrompt(prompt);
    const std::string line = std::to_string(prompt.step.line);
    const std::string& text = prompt.text.pattern;
    switch (prompt.kind) {
      case PromptKind::kWait:
        if (prompt.step.kind == StepKind::kMemory) Control("report");
        return;
      case PromptKind::kAct:
        if (text == "Включите зажигание") Control("ignition on");
        else if (text == "Выключите зажигание") Control("ignition off");
        else if (text.starts_with("Активируйте")) Control("input " + line + " on");
        else if (text.starts_with("Верните")) Control("input " + line + " off");
        else if (text.starts_with("Подайте импульсы")) Control("pulses 25");
        else if (text.starts_with("Пошевелите")) Control("motion on");
        return;
      case PromptKind::kYesNo: answers_.Give({prompt.id, AnswerKind::kYes, {}, {}}); return;
      case PromptKind::kAfterFailure:
        if (repairs_.empty()) {
          answers_.Give({prompt.id, AnswerKind::kNext, {}, {}});
        } else {
          for (const std::string& c : repairs_.front()) Control(c);
          repairs_.erase(repairs_.begin());
          answers_.Give({prompt.id, AnswerKind::kRepeat, {}, {}});
        }
        return;
      case PromptKind::kVehicle: answers_.Give({prompt.id, AnswerKind::kYes, {}, vehicle}); return;
    }
  }

  orvanta::sim::PtyHost& host_;
  AnswerChannel& answers_;
  std::map<std::string, std::vector<Action>> overrides_;
  std::vector<std::vector<std::string>> repairs_;
};

class Installation : public testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<orvanta::sim::PtyHost> host;
  std::unique_ptr<ControllerSession> session;
  AnswerChannel answers{AnswerChannel::Options{true, {}}};
  std::unique_ptr<Technician> technician;
  RunSettings settings;

  // A controller on the line, configured by `configure` (the fitted vehicle
  // unless told otherwise), with a calibration table for ДУЖ №1.
  void Fit(const std::function<DeviceConfig(DeviceConfig)>& configure = FittedConfig,
           orvanta::sim::Options options = {}) {
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
    session = std::make_unique<ControllerSession>();
    ASSERT_TRUE(session->Open(host->DevicePath()));
    DeviceConfig config{};
    ASSERT_GT(session->Repeatable([&] { return ReadConfiguration(session->Engine(), &config, false); }), 0);
    ASSERT_GT(WriteConfiguration(session->Engine(), configure(config)), 0);
    technician = std::make_unique<Technician>(*host, answers);
    WriteAll(dir / "Calibrate.ini", "[KMRobj=0004-0]\r\n0010=0.0\r\n0240=60.0\r\n");
    settings.calibrationFile = dir / "Calibrate.ini";
    settings.journal = dir / "production.sqlite";
    settings.limits.fixTimeoutMs = 20000;
    settings.limits.networkTimeoutMs = 20000;
    settings.limits.reportTimeoutMs = 20000;
    settings.limits.actionTimeoutMs = 20000;
    settings.limits.sensorTimeoutMs = 5000;
    settings.confirmVehicle = true;
  }

  void TearDown() override {
    session.reset();
    if (host) host->Stop();
  }

  RunRecord RunAll() {
    CommissioningRun run(*session, settings, *technician, answers);
    return run.Run();
  }

  static const StepOutcome& StepOf(const RunRecord& run, StepId step) {
    const StepOutcome* outcome = run.Find(step);
    if (!outcome) ADD_FAILURE() << "no step " << StepKey(step);
    static const StepOutcome none;
    return outcome ? *outcome : none;
  }
};

}  // namespace testutil
