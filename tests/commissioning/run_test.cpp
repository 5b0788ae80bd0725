// Commissioning runs against the simulated controller, driven through its
// control commands as a vehicle would be: the whole run passing, each step
// failing for its own reason and passing when repeated after the cause is
// gone, the steps a configuration does not use, a controller unplugged in
// mid-step, a journal that cannot be written, and a run stopped midway.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "commissioning/journal.h"
#include "commissioning/run_json.h"
#include "installation.h"

namespace {

using namespace testutil;

std::vector<std::string> Keys(const RunRecord& run) {
  std::vector<std::string> keys;
  for (const StepOutcome& s : run.steps) keys.push_back(StepKey(s.step));
  return keys;
}

TEST_F(Installation, EveryStepPassesOnAFittedVehicle) {
  Fit();
  technician->Control("input 2 off");
  const RunRecord run = RunAll();

  EXPECT_EQ(Keys(run), (std::vector<std::string>{"identity", "power", "gnss", "gsm", "memory", "ignition", "pulses1",
                                                 "input2", "motion", "output1", "output2", "output3", "output4",
                                                 "fuel1", "an2", "an3", "vehicle"}));
  for (const StepOutcome& s : run.steps)
    EXPECT_EQ(s.state, StepState::kPassed) << StepKey(s.step) << ": " << s.detail.Russian();
  EXPECT_FALSE(run.finished.empty());
  EXPECT_EQ(RunResultKey(run), "passed");
  EXPECT_EQ(run.vehicle.vin, "XTA21099071234567");
  EXPECT_EQ(run.controller.controllerId, 4);
  EXPECT_EQ(run.controller.configChecksum.size(), 32u);
  const std::string imei = host->Inspect([](const orvanta::sim::Controller& c) { return std::string(c.Status().imei); });
  EXPECT_EQ(run.controller.imei, imei);

  // What each step measured.
  EXPECT_EQ(Find(StepOf(run, {StepKind::kGsm}).values, "tcp")->value, "Установлено");
  EXPECT_EQ(Find(StepOf(run, {StepKind::kFuelSensor, 1}).values, "table_points")->value, "2");
  EXPECT_NE(Find(StepOf(run, {StepKind::kGnss}).values, "latitude"), nullptr);
  EXPECT_EQ(Find(StepOf(run, {StepKind::kPulseInput, 1}).values, "counter")->value,
            std::to_string(std::stoul(Find(StepOf(run, {StepKind::kPulseInput, 1}).values, "counter_start")->value) + 25));

  // The journal holds the same run, and the JSON export carries it whole.
  CommissioningJournal journal(settings.journal);
  const auto kept = journal.Load(run.runId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(RunJson(*kept), RunJson(run));
  const nlohmann::json json = nlohmann::json::parse(RunJson(run));
  EXPECT_EQ(json["run_id"], run.runId);
  EXPECT_EQ(json["result"], "passed");
  EXPECT_EQ(json["controller"]["imei"], imei);
  EXPECT_EQ(json["vehicle"]["plate"], "А123ВС 77");
  EXPECT_EQ(json["steps"].size(), run.steps.size());
  EXPECT_EQ(json["steps"][1]["step"], "power");
  EXPECT_TRUE(json["steps"][1]["values"].contains("supply_v"));
  ASSERT_EQ(journal.RunsOfController(imei).size(), 1u);
  EXPECT_EQ(journal.RunsOfVehicle("а123вс 77").size(), 0u);  // case is ignored for Latin letters only
  EXPECT_EQ(journal.RunsOfVehicle("xta21099071234567").size(), 1u);
}

// Each cause, the step it fails with its reason, and what removes it.
struct Fault {
  const char* name;
  std::vector<std::string> cause;
  StepId step;
  const char* reason;  // the start of the Russian detail
  std::vector<std::string> remedy;
  // A prompt whose action does nothing the first time (the key turns, the
  // broken line shows nothing).
  const char* noEffectOnce = nullptr;
};

// The case's name in a failure message, rather than its raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class FaultyInstallation : public Installation, public testing::WithParamInterface<Fault> {};

TEST_P(FaultyInstallation, StepFailsForItsReasonAndPassesWhenRepeated) {
  const Fault& fault = GetParam();
  Fit();
  for (const std::string& command : fault.cause) technician->Control(command);
  if (fault.noEffectOnce) technician->On(fault.noEffectOnce, {});
  technician->RepeatAfterFailure(fault.remedy);
  const RunRecord run = RunAll();

  std::vector<const StepOutcome*> ends;
  for (const StepOutcome& s : technician->ended)
    if (s.step == fault.step) ends.push_back(&s);
  ASSERT_EQ(ends.size(), 2u) << fault.name;
  EXPECT_EQ(ends[0]->state, StepState::kFailed);
  EXPECT_TRUE(ends[0]->detail.Russian().starts_with(fault.reason)) << ends[0]->detail.Russian();
  EXPECT_EQ(ends[1]->state, StepState::kPassed) << ends[1]->detail.Russian();
  EXPECT_EQ(StepOf(run, fault.step).attempts, 2);
  EXPECT_EQ(RunResultKey(run), "passed");
  // The journal keeps the repeat, not the failure.
  const auto kept = CommissioningJournal(settings.journal).Load(run.runId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(StepOf(*kept, fault.step).state, StepState::kPassed);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FaultyInstallation,
    testing::Values(
        Fault{"LowSupply", {"supply 8.5"}, {StepKind::kPower}, "внешнее питание 8.5", {"supply 12.6"}},
        Fault{"NoBattery", {"battery 0"}, {StepKind::kPower}, "резервный аккумулятор не подключен", {"battery 4"}},
        Fault{"NotCharging", {"charging off"}, {StepKind::kPower}, "резервный аккумулятор не заряжается", {"charging on"}},
        Fault{"NoFixWithinTheLimit", {"fix none"}, {StepKind::kGnss}, "нет навигационного решения", {"fix 3d 55.75 37.61"}},
        Fault{"Only2D", {"fix 2d"}, {StepKind::kGnss}, "решение только 2D", {"fix 3d"}},
        Fault{"AntennaShort", {"antenna short"}, {StepKind::kGnss}, "короткое замыкание антенны", {"antenna ok"}},
        Fault{"NoRegistration", {"registered off"}, {StepKind::kGsm}, "нет регистрации в сети GSM", {"registered on"}},
        Fault{"WeakSignal", {"signal -101"}, {StepKind::kGsm}, "сигнал слабее -95 дБм", {"signal -85"}},
        Fault{"WrongPin", {"sim wrong-pin"}, {StepKind::kGsm}, "SIM-карта не принимает PIN-код", {"sim present"}},
        Fault{"NoServer", {"gprs tcp-error"}, {StepKind::kGsm}, "ошибка TCP соединения", {"gprs connected"}},
        Fault{"FramError", {"fram error"}, {StepKind::kMemory}, "ошибка памяти FRAM", {"fram ok"}},
        Fault{"BrokenIgnitionLine", {"ignition broken"}, {StepKind::kIgnition}, "обрыв линии зажигания", {"ignition off"}, "Включите зажигание"},
        Fault{"SensorFault", {"sensor 2 fault"}, {StepKind::kAnalogue, 2}, "неисправность датчика на входе AN2", {"sensor 2 ok"}},
        Fault{"FuelSensorSilent", {"sensor 1 fault"}, {StepKind::kFuelSensor, 1}, "датчик ДУЖ №1 не отвечает", {"sensor 1 ok"}}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(Installation, InputNeverSeenFailsAndPassesWhenRepeated) {
  Fit();
  // The door switch is not wired the first time: pressing it changes nothing.
  technician->On("Активируйте", {{}, AnswerKind::kNext, false, {}});
  technician->RepeatAfterFailure({});
  const RunRecord run = RunAll();
  ASSERT_GE(technician->ended.size(), 2u);
  std::vector<StepState> states;
  for (const StepOutcome& s : technician->ended)
    if (s.step == StepId{StepKind::kInput, 2}) states.push_back(s.state);
  EXPECT_EQ(states, (std::vector<StepState>{StepState::kFailed, StepState::kPassed}));
  EXPECT_EQ(RunResultKey(run), "passed");
}

TEST_F(Installation, NoCalibrationTableFailsAndPassesOnceOneIsMade) {
  Fit();
  WriteAll(dir / "Calibrate.ini", "[KMRobj=0117-0]\r\n0010=0.0\r\n");
  technician->RepeatAfterFailure({});
  technician->On("Ожидание ответа датчика", {});  // first wait: nothing to do
  bool written = false;
  technician->onPrompt = [&](const Prompt& prompt) {
    if (prompt.kind == PromptKind::kAfterFailure && prompt.step.kind == StepKind::kFuelSensor && !written) {
      WriteAll(dir / "Calibrate.ini", "[KMRobj=0004-0]\r\n0010=0.0\r\n0200=40.0\r\n0240=60.0\r\n");
      written = true;
    }
  };
  const RunRecord run = RunAll();
  EXPECT_TRUE(written);
  const StepOutcome& fuel = StepOf(run, {StepKind::kFuelSensor, 1});
  EXPECT_EQ(fuel.state, StepState::kPassed);
  EXPECT_EQ(Find(fuel.values, "table_points")->value, "3");
  bool failedFirst = false;
  for (const StepOutcome& s : technician->ended)
    if (s.step == fuel.step && s.state == StepState::kFailed)
      failedFirst = s.detail.Russian() == "нет тарировочной таблицы для контроллера ID 4, датчик ДУЖ №1";
  EXPECT_TRUE(failedFirst);
}

TEST_F(Installation, AFactoryConfiguredControllerIsAskedNothingItDoesNotUse) {
  Fit([](DeviceConfig config) { return config; });  // no wired inputs, no fuel sensors, no GPRS server
  host->Modify([](orvanta::sim::Controller& c) { return c.Live().tcp = orvanta::sim::TcpState::kOff, 0; });
  const RunRecord run = RunAll();
  EXPECT_EQ(Keys(run), (std::vector<std::string>{"identity", "power", "gnss", "gsm", "memory", "ignition", "motion",
                                                 "output1", "output2", "output3", "output4", "output5", "an1", "an2",
                                                 "an3", "vehicle"}));
  // No server configured: the GSM step passes without a TCP connection.
  EXPECT_EQ(StepOf(run, {StepKind::kGsm}).state, StepState::kPassed);
  EXPECT_EQ(Find(StepOf(run, {StepKind::kGsm}).values, "tcp"), nullptr);
  for (const Prompt& p : technician->prompts) EXPECT_NE(p.step.kind, StepKind::kFuelSensor);
}

TEST_F(Installation, OutputsAreLeftAsTheyWereFound) {
  Fit();
  // OUT2 is on when the run begins (the simulated vehicle's), OUT1 off; the
  // load on OUT3 does not react.
  technician->On("Выход OUT%s включен", {.usual = true});
  technician->On("Выход OUT%s включен", {.usual = true});
  technician->On("Выход OUT%s включен", {{}, AnswerKind::kNo, true, {}});
  const RunRecord run = RunAll();
  const uint8_t outputs = host->Inspect([](const orvanta::sim::Controller& c) { return c.Status().outputs; });
  EXPECT_EQ(outputs & 0x0F, 0x02);
  EXPECT_EQ(StepOf(run, {StepKind::kOutput, 3}).state, StepState::kFailed);
  EXPECT_EQ(StepOf(run, {StepKind::kOutput, 3}).detail.Russian(), "нагрузка на выходе OUT3 не сработала");
  EXPECT_EQ(Find(StepOf(run, {StepKind::kOutput, 2}).values, "left_as")->value, "включен");
  EXPECT_EQ(RunResultKey(run), "failed");
}

TEST_F(Installation, WithoutAPersonTheInteractiveStepsAreNotChecked) {
  Fit();
  settings.interactive = false;
  settings.vehicle = technician->vehicle;
  technician->Control("report");  // the memory step sees a new report at once
  const RunRecord run = RunAll();
  for (const StepOutcome& s : run.steps) {
    if (IsInteractive(s.step.kind) && s.step.kind != StepKind::kVehicle) {
      EXPECT_EQ(s.state, StepState::kSkipped) << StepKey(s.step);
      EXPECT_EQ(s.detail.Russian(), "не проверялось");
    } else {
      EXPECT_NE(s.state, StepState::kFailed) << StepKey(s.step) << ": " << s.detail.Russian();
    }
  }
  EXPECT_EQ(StepOf(run, {StepKind::kVehicle}).state, StepState::kPassed);
  for (const Prompt& p : technician->prompts) EXPECT_NE(p.kind, PromptKind::kYesNo);
}

// The program asked the controller to suspend its GPRS connection earlier
// in the session (the main window's setting does at every link-up): the TCP
// check cannot pass while the suspension holds, so the GSM step says so and
// ends skipped with the reason rather than failed; it waits while the
// suspension may end within the step, and passes when the controller is
// connected all the same. The run itself sends no suspension.
struct OwnSuspension {
  const char* name;
  bool asked;                    // the session sends the suspend-GPRS request as the GSM step starts
  int64_t suspensionMs;          // how long the run takes the controller's suspension to last
  std::vector<std::string> before;      // on the vehicle before the run
  std::vector<std::string> onceEnded;   // on the vehicle once the run sees the suspension's time over
  StepState expected;
  const char* detail;            // the start of the Russian detail
  bool waitsForTheEnd;           // the step showed that it waits for the suspension to end
};

void PrintTo(const OwnSuspension& suspension, std::ostream* out) { *out << suspension.name; }

class SuspendedGprs : public Installation, public testing::WithParamInterface<OwnSuspension> {};

TEST_P(SuspendedGprs, TcpCheckIsSkippedForTheProgramsOwnSuspension) {
  const OwnSuspension& c = GetParam();
  Fit();
  settings.limits.gprsSuspensionMs = c.suspensionMs;
  for (const std::string& command : c.before) technician->Control(command);
  // Asked just before the step, as the main window asks at every link-up:
  // the step sees the suspension's whole time, however long the run took to
  // get there.
  technician->onStepStarted = [&](const StepOutcome& step) {
    if (c.asked && step.step.kind == StepKind::kGsm) EXPECT_GT(SuspendGprs(session->Engine()), 0);
  };
  std::vector<std::string> waits;
  std::vector<std::string> onceEnded = c.onceEnded;
  technician->onLive = [&](const LiveState& live) {
    if (live.step.kind != StepKind::kGsm) return;
    const std::string& waiting = live.waitingFor.pattern;
    if (waits.empty() || waits.back() != waiting) waits.push_back(waiting);
    if (waiting.starts_with("приостановка GPRS закончилась"))
      for (const std::string& command : std::exchange(onceEnded, {}))
        technician->Control(command);
  };
  const RunRecord run = RunAll();

  const StepOutcome& gsm = StepOf(run, {StepKind::kGsm});
  EXPECT_EQ(gsm.state, c.expected) << gsm.detail.Russian();
  EXPECT_TRUE(gsm.detail.Russian().starts_with(c.detail)) << gsm.detail.Russian();
  EXPECT_EQ(std::find(waits.begin(), waits.end(), "GPRS приостановлен по запросу программы: ожидание его возобновления") !=
                waits.end(),
            c.waitsForTheEnd);
  if (c.expected == StepState::kSkipped) {
    // Not the installation's fault: the run passes, and the record says why
    // the step was not checked, in both languages, with the time left.
    EXPECT_EQ(RunResultKey(run), "passed");
    EXPECT_TRUE(gsm.skipReason.empty());
    const Measured* left = Find(gsm.values, "gprs_suspension_left_s");
    ASSERT_NE(left, nullptr);
    EXPECT_LE(std::stoll(left->value), c.suspensionMs / 1000);
    if (!c.waitsForTheEnd) EXPECT_GE(std::stoll(left->value), c.suspensionMs / 1000 - 10);
    const nlohmann::json json = nlohmann::json::parse(RunJson(*CommissioningJournal(settings.journal).Load(run.runId)));
    EXPECT_EQ(json["steps"][3]["step"], "gsm");
    EXPECT_EQ(json["steps"][3]["state"], "skipped");
    EXPECT_TRUE(json["steps"][3]["detail"]["en"].get<std::string>().starts_with(
        "TCP connection not checked: the controller's GPRS is suspended at the program's request"));
  }
  // Nothing but the test itself asked for a suspension.
  EXPECT_EQ(host->Inspect([](const orvanta::sim::Controller& ctl) { return ctl.Count().itemsByCode[kCodeSuspendGprs]; }),
            c.asked ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuspendedGprs,
    testing::Values(
        OwnSuspension{"OutlastingTheStep", true, kGprsSuspensionMs, {}, {}, StepState::kSkipped, kGprsSuspendedDetail, false},
        OwnSuspension{"EndingWithinTheStepThenConnected", true, 5000, {}, {"gprs connected"}, StepState::kPassed, "", true},
        OwnSuspension{"EndingWithinTheStepWithoutAConnection", true, 5000, {}, {}, StepState::kSkipped,
                      kGprsSuspendedDetail, true},
        OwnSuspension{"ConnectedAllTheSame", true, kGprsSuspensionMs, {"gprs connected"}, {}, StepState::kPassed, "", false},
        OwnSuspension{"NotAskedByTheProgram", false, kGprsSuspensionMs, {"gprs off"}, {}, StepState::kFailed,
                      "нет TCP соединения с сервером", false}),
    [](const testing::TestParamInfo<OwnSuspension>& info) { return std::string(info.param.name); });

TEST_F(Installation, AStepCanBeSkippedWithAReason) {
  Fit();
  technician->On("Пошевелите", {{}, AnswerKind::kSkip, true, "контроллер закреплен под панелью"});
  host->Modify([](orvanta::sim::Controller& c) { return c.Live().motion = false, 0; });
  const RunRecord run = RunAll();
  const StepOutcome& motion = StepOf(run, {StepKind::kMotion});
  EXPECT_EQ(motion.state, StepState::kSkipped);
  EXPECT_EQ(motion.skipReason, "контроллер закреплен под панелью");
  EXPECT_EQ(RunResultKey(run), "passed");
}

TEST_F(Installation, AnUnpluggedControllerFailsTheStepAndTheRunGoesOnWhenItReturns) {
  Fit();
  // Unplugged while the ignition step waits for the key; plugged in again
  // when the run, having failed that step, offers it again.
  technician->On("Включите зажигание", {{"unplug"}, AnswerKind::kNext, false, {}});
  technician->RepeatAfterFailure({"plug", "ignition off"});
  const RunRecord run = RunAll();
  std::vector<std::string> ignition;
  for (const StepOutcome& s : technician->ended)
    if (s.step.kind == StepKind::kIgnition) ignition.push_back(s.detail.Russian() + "/" + std::string(StateKey(s.state)));
  EXPECT_EQ(ignition, (std::vector<std::string>{"нет связи/failed", "/passed"}));
  EXPECT_GE(technician->linkLosses, 1);
  EXPECT_EQ(RunResultKey(run), "passed");
  EXPECT_FALSE(run.finished.empty());
}

TEST_F(Installation, AJournalThatCannotBeWrittenLosesNothingMeasured) {
  Fit();
  // The journal's folder is a file at first: nothing can be written there.
  const std::filesystem::path folder = dir / "journal";
  WriteAll(folder, "not a folder");
  settings.journal = folder / "production.sqlite";
  technician->onPrompt = [&](const Prompt& prompt) {
    if (prompt.step.kind == StepKind::kOutput && prompt.step.line == 2 && std::filesystem::is_regular_file(folder)) {
      std::filesystem::remove(folder);
      std::filesystem::create_directory(folder);
    }
  };
  const RunRecord run = RunAll();
  ASSERT_EQ(technician->journalProblems.size(), 1u);
  EXPECT_EQ(technician->journalRecoveries, 1);
  EXPECT_EQ(RunResultKey(run), "passed");
  // Every step measured before the journal could be written is in it now.
  const auto kept = CommissioningJournal(settings.journal).Load(run.runId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(RunJson(*kept), RunJson(run));
}

TEST_F(Installation, AStoppedRunKeepsItsFinishedSteps) {
  Fit();
  // The technician walks away while the ignition step waits.
  technician->On("Включите зажигание", {});
  technician->onPrompt = [&](const Prompt&) {};
  std::string runId;
  {
    struct StopAtIgnition final : RunEvents {
      Technician& inner;
      AnswerChannel& answers;
      StopAtIgnition(Technician& t, AnswerChannel& a) : inner(t), answers(a) {}
      void Asked(const Prompt& p) override {
        if (p.step.kind == StepKind::kIgnition) answers.Stop();
        else inner.Asked(p);
      }
    } events(*technician, answers);
    CommissioningRun run(*session, settings, events, answers);
    runId = run.Run().runId;
    EXPECT_TRUE(run.Record().finished.empty());
  }
  const auto kept = CommissioningJournal(settings.journal).Load(runId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(RunResultKey(*kept), "unfinished");
  EXPECT_EQ(StepOf(*kept, {StepKind::kMemory}).state, StepState::kPassed);
  EXPECT_EQ(StepOf(*kept, {StepKind::kIgnition}).state, StepState::kWaiting);
  EXPECT_EQ(StepOf(*kept, {StepKind::kVehicle}).state, StepState::kWaiting);
}

TEST_F(Installation, AFleetProfileIsComparedWithTheConfiguration) {
  Fit();
  DeviceConfig config{};
  ASSERT_GT(session->Repeatable([&] { return ReadConfiguration(session->Engine(), &config, false); }), 0);
  DeviceConfig other = config;
  other.serverPort = 20200;
  settings.profile = FleetProfileRef{other, "Автобаза 3", "0123456789abcdef0123456789abcdef"};
  technician->RepeatAfterFailure({});
  technician->onPrompt = [&](const Prompt& prompt) {
    // The technician writes the profile and repeats the step.
    if (prompt.kind == PromptKind::kAfterFailure && prompt.step.kind == StepKind::kIdentity)
      ASSERT_GT(WriteConfiguration(session->Engine(), other), 0);
  };
  const RunRecord run = RunAll();
  ASSERT_FALSE(technician->ended.empty());
  EXPECT_EQ(technician->ended[0].state, StepState::kFailed);
  EXPECT_EQ(technician->ended[0].detail.Russian(), "конфигурация отличается от профиля «Автобаза 3» в полях: 1");
  EXPECT_EQ(Find(technician->ended[0].values, "differences")->value, "serverPort");
  EXPECT_EQ(StepOf(run, {StepKind::kIdentity}).state, StepState::kPassed);
  EXPECT_EQ(run.controller.profileName, "Автобаза 3");
}

}  // namespace
