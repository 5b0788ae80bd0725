/*
 * Carries a run out on a live controller: connects, plans the steps from the configuration just
 * read, executes them in order and repeats single ones on request. Execute sends a step to its
 * routine, and most routines wait through Poll, which reads the status, has it judged and listens
 * for the technician. Results gather in record_, which Keeper writes to the journal while the
 * events inform the front end. A routine returns false only when the run was stopped; a failed or
 * skipped step returns true. Repeat does nothing until Connect has made the plan.
 */
#include "commissioning/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "calibration/calibration_tables.h"
#include "calibration/sensor_poll.h"
#include "commissioning/journal.h"
#include "commissioning/plan.h"
#include "config/config_fields.h"
#include "controller/operations.h"
#include "diagnostics/identity.h"
#include "firmware/md5.h"
#include "session/controller_session.h"

namespace orvanta::commissioning {
namespace {

// Ties the default in Limits to the constant of the controller code: changing one without the
// other stops the build. A value that a front end sets at run time is not covered.
static_assert(Limits{}.gprsSuspensionMs == kGprsSuspensionMs);

// Time for an output to show as switched in the status.
constexpr int64_t kSwitchTimeoutMs = 10 * 1000;

std::string Hex(const uint8_t* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    // The upper half of the byte comes first, and a leading zero is kept: 0x0A gives "0a".
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

std::string ConfigChecksum(const DeviceConfig& config) {
  uint8_t digest[kMd5Size];
  // The digest covers the structure's bytes as they lie in memory, so a change to the layout of
  // DeviceConfig changes the checksum even when the settings are equal.
  Md5Digest(reinterpret_cast<const uint8_t*>(&config), sizeof config, digest);
  return Hex(digest, sizeof digest);
}

// " (GPS)" -> "GPS".
std::string ReceiverName(uint8_t firstVersionNumber) {
  std::string text = ReceiverKindText(firstVersionNumber);
  // The text has 6 characters in the example: 6 - 3 = 3 are taken from position 2. A text without
  // this wrapping is returned unchanged.
  if (text.starts_with(" (") && text.ends_with(")")) text = text.substr(2, text.size() - 3);
  return text;
}

// Gives the digits, or an empty string when the field is empty or holds anything but digits;
// Identity fails its step on an empty one. strnlen keeps the read inside the field when no zero
// closes it.
std::string ImeiOf(const ControllerStatus& status) {
  const std::string imei(status.imei, strnlen(status.imei, sizeof status.imei));
  for (char c : imei)
    if (c < '0' || c > '9') return {};
  return imei;
}

// k counts from 1, as the lines are labelled: for bits 00000100, k = 3 gives true and k = 1 gives
// false.
bool Bit(uint8_t bits, int k) { return (bits >> (k - 1)) & 1; }

Verdict Decided(StepState state, Detail detail, MeasuredValues values) {
  return {state, std::move(detail), std::move(values)};
}

}  // namespace

// ------------------------------------------------------------ the journal

// Keeps the record in the journal: every change is written at once; a
// journal that cannot be written is told once, and what it missed is written
// as soon as it can be again.
class CommissioningRun::Keeper {
 public:
  Keeper(std::filesystem::path path, RunEvents& events) : path_(std::move(path)), events_(events) {}

  // Marks the run's row and, when given, one step as unwritten, then tries to write all that is
  // outstanding. An empty path means a run without a journal, and nothing is gathered.
  void Keep(const RunRecord& run, std::optional<size_t> step) {
    if (path_.empty()) return;
    runDirty_ = true;
    if (step) dirty_.insert(dirty_.end(), *step);
    Flush(run);
  }
  // Queues every step, so that the waiting ones have rows too before the first is carried out.
  void KeepAll(const RunRecord& run) {
    if (path_.empty()) return;
    runDirty_ = true;
    for (size_t i = 0; i < run.steps.size(); ++i) dirty_.push_back(i);
    Flush(run);
  }

 private:
  // Writes what is marked and unmarks each item only after its write succeeded, so an error leaves
  // the rest for the next call. There is no timer: the retry comes with the next Keep or KeepAll.
  // If step 3 could not be written, the queue holds 3, then 3 and 4 once step 4 has ended, and
  // both go out together.
  void Flush(const RunRecord& run) {
    try {
      if (!journal_) journal_ = std::make_unique<CommissioningJournal>(path_);
      // The run's row goes first because SaveStep needs it to exist.
      if (runDirty_) journal_->SaveRun(run);
      runDirty_ = false;
      while (!dirty_.empty()) {
        const size_t i = dirty_.front();
        // The step is written as it stands now, not as it was when queued, so an index that is
        // queued twice just writes the same row again.
        journal_->SaveStep(run.runId, int(i), run.steps[i]);
        dirty_.erase(dirty_.begin());
      }
      if (failing_) {
        failing_ = false;
        events_.JournalWritten();
      }
    } catch (const provisioning::JournalError& e) {
      // Dropping the journal makes the next call open the file afresh. failing_ holds back further
      // messages until a whole flush has gone through, which is then told once by JournalWritten.
      journal_.reset();
      if (!failing_) events_.JournalFailed(e.what());
      failing_ = true;
    }
  }

  std::filesystem::path path_;
  RunEvents& events_;
  std::unique_ptr<CommissioningJournal> journal_;
  bool runDirty_ = false;
  std::vector<size_t> dirty_;
  bool failing_ = false;
};

// ------------------------------------------------------------ the run

CommissioningRun::CommissioningRun(ControllerSession& session, RunSettings settings, RunEvents& events,
                                   RunControl& control)
    : session_(session),
      settings_(std::move(settings)),
      events_(events),
      control_(control),
      keeper_(std::make_unique<Keeper>(settings_.journal, events)) {
  // The identifier is made once per object, so later writes and repeated steps all go to the same
  // row.
  record_.runId = NewRunId();
  record_.vehicle = Normalized(settings_.vehicle);
}

// Defined here because the unique_ptr needs the full type of Keeper to delete it.
CommissioningRun::~CommissioningRun() = default;

// One reading of the live state, or none when the controller did not answer. linkLost_ remembers
// the last result, so LinkLost and LinkBack are sent only when it changes, however many readings
// fail in a row.
std::optional<ControllerStatus> CommissioningRun::ReadStatus() {
  ControllerStatus status{};
  const int result = session_.Repeatable([&] {
    return orvanta::ReadStatus(session_.Engine(), &status, 500, /*showErrors=*/false, /*allowPrompt=*/true);
  });
  if (result <= 0) {
    if (!linkLost_) events_.LinkLost();
    linkLost_ = true;
    return std::nullopt;
  }
  if (linkLost_) events_.LinkBack();
  linkLost_ = false;
  return status;
}

// Reads until the controller answers, the time is up or the run is stopped. A negative limit means
// no time limit. The limit is checked after a reading, so even 0 gives one try.
std::optional<ControllerStatus> CommissioningRun::WaitForLink(int64_t timeoutMs) {
  const int64_t start = control_.NowMs();
  while (!control_.StopRequested()) {
    if (std::optional<ControllerStatus> status = ReadStatus()) return status;
    if (timeoutMs >= 0 && control_.NowMs() - start >= timeoutMs) break;
    control_.Wait(settings_.limits.refreshMs, 0);
  }
  return std::nullopt;
}

// Waits for the controller, reads its configuration and fills in the identity and the steps.
// Returns false with planned_ still unset when stopped or when the time limit passes; nothing has
// been written to the journal by then.
bool CommissioningRun::Connect() {
  record_.started = UtcNow();
  for (;;) {
    const std::optional<ControllerStatus> status = WaitForLink(settings_.limits.connectTimeoutMs);
    if (!status) return false;
    // Kept for the whole run: the memory step measures from the write pointer in this status.
    first_ = *status;
    DeviceConfig config{};
    if (session_.Repeatable([&] { return ReadConfiguration(session_.Engine(), &config, /*showErrors=*/false); }) > 0) {
      config_ = config;
      break;
    }
    // The status came through but the configuration did not, so both are read again after a pause;
    // first_ and config_ then come from the same round.
    control_.Wait(settings_.limits.refreshMs, 0);
    if (control_.StopRequested()) return false;
  }
  ControllerIdentity& c = record_.controller;
  c.imei = ImeiOf(first_);
  {
    // The lock is held only while the identifier is taken from the engine's link.
    auto hold = session_.Lock();
    c.controllerId = session_.Engine().Link()->currentId;
  }
  c.firmware = FormatVersion(first_.version);
  c.receiver = ReceiverName(first_.version[0]);
  c.configChecksum = ConfigChecksum(config_);
  if (settings_.profile) {
    c.profileName = settings_.profile->name;
    c.profileChecksum = settings_.profile->checksum;
  }
  for (const StepId& step : PlanSteps(config_)) record_.steps.push_back({step, StepState::kWaiting, {}, {}, {}, {}, {}, 0});
  planned_ = true;
  // The journal gets the whole plan before the front end hears of it, so a run cut short still
  // shows which steps were waiting.
  keeper_->KeepAll(record_);
  events_.Planned(record_);
  return true;
}

const RunRecord& CommissioningRun::Run() {
  if (!Connect()) {
    events_.Ended(record_);
    return record_;
  }
  for (size_t i = 0; i < record_.steps.size(); ++i) {
    if (control_.StopRequested()) break;
    // A link lost in one step is waited for here, so that the next step does not fail just because
    // of it.
    if (linkLost_ && !WaitForLink()) break;
    RunStepAt(i);
  }
  // A stopped run keeps an empty finish time, and its remaining steps stay waiting. The steps that
  // ended were already written by RunStepAt.
  if (!control_.StopRequested()) {
    record_.finished = UtcNow();
    keeper_->Keep(record_, std::nullopt);
  }
  events_.Ended(record_);
  return record_;
}

// Carries out one step again within the same record. True means that the run has such a step, even
// if the wait for the link ended without an attempt; false means that there is no plan or no such
// step.
bool CommissioningRun::Repeat(StepId step) {
  if (!planned_) return false;
  for (size_t i = 0; i < record_.steps.size(); ++i) {
    if (record_.steps[i].step != step) continue;
    if (linkLost_ && !WaitForLink()) return true;
    RunStepAt(i);
    keeper_->Keep(record_, std::nullopt);
    events_.Ended(record_);
    return true;
  }
  return false;
}

void CommissioningRun::SetVehicle(const VehicleForm& vehicle) {
  record_.vehicle = Normalized(vehicle);
  // Before the plan exists there is no row to update; the form is then written with the first
  // KeepAll.
  if (planned_) keeper_->Keep(record_, std::nullopt);
}

// Carries out one step, and again for as long as it fails and the technician asks for it. Each
// finished attempt is kept and reported before the question is put, so the failure is in the
// journal while the answer is awaited.
void CommissioningRun::RunStepAt(size_t index) {
  for (;;) {
    StepOutcome& outcome = record_.steps[index];
    // A full copy, because the attempt clears the outcome first. A stop during a repeat of a
    // passed step thus leaves it passed, with its old values and count of attempts.
    const StepOutcome before = outcome;
    outcome.attempts += 1;
    outcome.state = StepState::kWaiting;
    outcome.detail = {};
    outcome.skipReason.clear();
    outcome.values.clear();
    outcome.started = UtcNow();
    outcome.ended.clear();
    events_.StepStarted(outcome);
    if (!Execute(outcome)) {
      // Stopped: the step keeps what it had before this attempt.
      outcome = before;
      return;
    }
    outcome.ended = UtcNow();
    keeper_->Keep(record_, index);
    events_.StepEnded(outcome);
    if (outcome.state != StepState::kFailed || !settings_.interactive) return;
    const uint64_t prompt = Ask(outcome.step, PromptKind::kAfterFailure,
                                {OV_TEXT("Шаг «%s» не пройден: %s. Устраните причину и повторите шаг или перейдите к следующему."),
                                 {StepName(outcome.step), outcome.detail.Russian()}});
    std::optional<Answer> answer;
    // Waits in short slices so that a stop is noticed between them.
    while (!control_.StopRequested() && !(answer = control_.Wait(settings_.limits.refreshMs, prompt))) {
    }
    // On a stop or any other answer the step stays failed, as already written.
    if (!answer || answer->kind != AnswerKind::kRepeat) return;
    if (linkLost_ && !WaitForLink()) return;
  }
}

// Shows a question and returns its number, which the caller passes to Wait to get the answer to
// it. Where no question is open, 0 is passed.
uint64_t CommissioningRun::Ask(StepId step, PromptKind kind, Detail text) {
  const Prompt prompt{nextPrompt_++, step, kind, std::move(text)};
  events_.Asked(prompt);
  return prompt.id;
}

bool CommissioningRun::Execute(StepOutcome& outcome) {
  const Limits& limits = settings_.limits;
  const int k = outcome.step.line;
  // Without a technician the steps that need one are skipped. The vehicle step is let through
  // because Vehicle can decide from the form it already has.
  if (!settings_.interactive && IsInteractive(outcome.step.kind) && outcome.step.kind != StepKind::kVehicle) {
    NotChecked(outcome);
    return true;
  }
  switch (outcome.step.kind) {
    case StepKind::kIdentity: return Identity(outcome);
    case StepKind::kPower:
      // With a limit of 0 the first reading decides: a verdict that is still waiting becomes a
      // failure at once. The empty text means that no prompt is shown. The analogue step works the
      // same way.
      return Automatic(outcome, 0, PromptKind::kWait, {},
                       [&](const ControllerStatus& s, int64_t) { return CheckPower(s, limits); });
    case StepKind::kGnss:
      return Automatic(outcome, limits.fixTimeoutMs, PromptKind::kWait,
                       {OV_TEXT("Ожидание навигационного решения 3D"), {}},
                       [](const ControllerStatus& s, int64_t elapsed) { return CheckGnss(s, elapsed); });
    case StepKind::kGsm: return Gsm(outcome);
    case StepKind::kMemory: {
      // The pointer from the start of the run, not of this step, is the reference, also when the
      // step is repeated.
      const uint16_t start = first_.writePointer;
      return Automatic(outcome, limits.reportTimeoutMs, PromptKind::kWait,
                       {OV_TEXT("Ожидание записи нового отчета в память контроллера"), {}},
                       [start](const ControllerStatus& s, int64_t) { return CheckMemory(s, start); });
    }
    case StepKind::kIgnition:
      return SeenInTurn(outcome, OV_TEXT("Включите зажигание"), OV_TEXT("Выключите зажигание"),
                        [](const ControllerStatus& s, int phase) {
                          // A broken line fails at once instead of using up the time limit.
                          if (s.ignitionBreak) return Decided(StepState::kFailed, {OV_TEXT("обрыв линии зажигания"), {}}, {});
                          // Phase 0 wants the ignition on and phase 1 wants it off. If it is
                          // already on when the step begins, the first reading passes phase 0.
                          const bool wanted = phase == 0;
                          if (s.ignitionOn == wanted) return Decided(StepState::kPassed, {}, {});
                          return Decided(StepState::kWaiting,
                                         {wanted ? OV_TEXT("зажигание не включено") : OV_TEXT("зажигание не выключено"), {}},
                                         {});
                        },
                        {YesNo("seen_on", true), YesNo("seen_off", true)});
    case StepKind::kInput:
      return SeenInTurn(outcome, OV_TEXT("Активируйте IN%s"), OV_TEXT("Верните IN%s в исходное состояние"),
                        [k](const ControllerStatus& s, int phase) {
                          const bool wanted = phase == 0;
                          if (Bit(s.inputs, k) == wanted) return Decided(StepState::kPassed, {}, {});
                          return Decided(StepState::kWaiting,
                                         {wanted ? OV_TEXT("вход IN%s не активен") : OV_TEXT("вход IN%s все еще активен"),
                                          {std::to_string(k)}},
                                         {});
                        },
                        {YesNo("seen_active", true), YesNo("seen_inactive", true)});
    case StepKind::kPulseInput: {
      std::optional<ControllerStatus> now = ReadStatus();
      if (!now) {
        outcome.state = StepState::kFailed;
        outcome.detail = {kNoLinkDetail, {}};
        return true;
      }
      // Taken before the prompt appears, so that pulses given right after it are counted.
      const uint32_t start = now->counter1;
      return Automatic(outcome, limits.actionTimeoutMs, PromptKind::kAct,
                       {OV_TEXT("Подайте импульсы на вход IN%s"), {std::to_string(k)}},
                       [k, start](const ControllerStatus& s, int64_t) {
                         if (k == 1) {
                           MeasuredValues values{Integer("counter_start", start), Integer("counter", s.counter1)};
                           // Any change passes, not only growth, so a counter that wrapped round
                           // or was reset is accepted too.
                           if (s.counter1 != start) return Decided(StepState::kPassed, {}, values);
                           return Decided(StepState::kWaiting, {OV_TEXT("счетчик IN1 не растет"), {}}, values);
                         }
                         // The other inputs are judged by their level: one reading with the bit
                         // set is enough.
                         if (Bit(s.inputs, k)) return Decided(StepState::kPassed, {}, {YesNo("seen_pulses", true)});
                         return Decided(StepState::kWaiting, {OV_TEXT("импульсы на входе IN%s не замечены"), {std::to_string(k)}},
                                        {YesNo("seen_pulses", false)});
                       });
    }
    case StepKind::kMotion:
      return Automatic(outcome, limits.actionTimeoutMs, PromptKind::kAct, {OV_TEXT("Пошевелите контроллер"), {}},
                       [](const ControllerStatus& s, int64_t) {
                         if (s.motionSensor) return Decided(StepState::kPassed, {}, {YesNo("seen_motion", true)});
                         return Decided(StepState::kWaiting, {OV_TEXT("датчик движения не сработал"), {}},
                                        {YesNo("seen_motion", false)});
                       });
    case StepKind::kOutput: return Output(outcome);
    case StepKind::kAnalogue:
      return Automatic(outcome, 0, PromptKind::kWait, {},
                       [k](const ControllerStatus& s, int64_t) { return CheckAnalogue(s, k); });
    case StepKind::kFuelSensor: return FuelSensor(outcome);
    case StepKind::kVehicle: return Vehicle(outcome);
  }
  return true;
}

void CommissioningRun::NotChecked(StepOutcome& outcome) {
  outcome.state = StepState::kSkipped;
  outcome.detail = {OV_TEXT("не проверялось"), {}};
}

// The waiting loop shared by the steps. It reads, judges and reports until the verdict is final,
// the time is up, the link fails or an answer comes. No result means that the run was stopped. A
// negative limit waits without end.
std::optional<Verdict> CommissioningRun::Poll(
    StepId step, int64_t timeoutMs, uint64_t prompt, const std::function<std::optional<ControllerStatus>()>& read,
    const std::function<Verdict(const ControllerStatus&, int64_t elapsedMs)>& judge, std::optional<Answer>* answer) {
  const int64_t start = control_.NowMs();
  Verdict last;
  for (;;) {
    if (control_.StopRequested()) return std::nullopt;
    const int64_t elapsed = control_.NowMs() - start;
    const std::optional<ControllerStatus> status = read();
    // The values of the last good reading are kept, so the record shows what was seen before the
    // link failed.
    if (!status) return Verdict{StepState::kFailed, {kNoLinkDetail, {}}, last.values};
    last = judge(*status, elapsed);
    const int64_t remaining = timeoutMs >= 0 ? std::max<int64_t>(0, timeoutMs - elapsed) : -1;
    events_.Live({step, last.values, last.detail, remaining, *status});
    if (last.state != StepState::kWaiting) return last;
    // The time was taken before the reading, so a reading begun at or after the deadline is still
    // judged before the step fails. The detail of the waiting verdict then serves as the reason
    // for the failure.
    if (timeoutMs >= 0 && elapsed >= timeoutMs) {
      last.state = StepState::kFailed;
      return last;
    }
    // The last pause is cut to end at the deadline: with a limit of 2500 ms, 1000 ms between
    // readings and instant replies, readings fall at 0, 1000, 2000 and 2500. The lower bound of 1
    // ms below keeps a zero interval from becoming a busy loop.
    const int64_t pause = timeoutMs >= 0 ? std::min<int64_t>(settings_.limits.refreshMs, timeoutMs - elapsed)
                                         : settings_.limits.refreshMs;
    std::optional<Answer> given = control_.Wait(int(std::max<int64_t>(pause, 1)), prompt);
    if (given) {
      if (given->kind == AnswerKind::kSkip) {
        last.state = StepState::kSkipped;
        last.detail = {OV_TEXT("пропущен: %s"), {given->reason}};
        if (answer) *answer = given;
        return last;
      }
      // A caller that passes `answer` gets control back on any answer, with the last verdict
      // unchanged and possibly still waiting; Output uses this for its question. Without it, only
      // a skip ends the wait.
      if (answer) {
        *answer = given;
        return last;
      }
    }
  }
}

// Runs a step that consists of a single Poll and copies the verdict into the outcome. An empty
// text opens no prompt.
bool CommissioningRun::Automatic(StepOutcome& outcome, int64_t timeoutMs, PromptKind kind, Detail text,
                                 const std::function<Verdict(const ControllerStatus&, int64_t)>& judge) {
  const uint64_t prompt = text.Empty() ? 0 : Ask(outcome.step, kind, std::move(text));
  std::optional<Answer> answer;
  const std::optional<Verdict> verdict =
      Poll(outcome.step, timeoutMs, prompt, [this] { return ReadStatus(); }, judge, &answer);
  if (!verdict) return false;
  outcome.state = verdict->state;
  outcome.detail = verdict->detail;
  outcome.values = verdict->values;
  if (answer && answer->kind == AnswerKind::kSkip) outcome.skipReason = answer->reason;
  return true;
}

// Runs a step in two phases, each with its own prompt and its own full time limit. The judge is
// told the phase and must pass both, in order.
bool CommissioningRun::SeenInTurn(StepOutcome& outcome, const char* firstText, const char* secondText,
                                  const std::function<Verdict(const ControllerStatus&, int phase)>& judge,
                                  MeasuredValues seen) {
  const std::string line = std::to_string(outcome.step.line);
  for (int phase = 0; phase < 2; ++phase) {
    const uint64_t prompt = Ask(outcome.step, PromptKind::kAct, {phase == 0 ? firstText : secondText, {line}});
    std::optional<Answer> answer;
    const std::optional<Verdict> verdict = Poll(
        outcome.step, settings_.limits.actionTimeoutMs, prompt, [this] { return ReadStatus(); },
        [&](const ControllerStatus& s, int64_t) { return judge(s, phase); }, &answer);
    if (!verdict) return false;
    if (verdict->state != StepState::kPassed) {
      outcome.state = verdict->state;
      outcome.detail = verdict->detail;
      if (answer && answer->kind == AnswerKind::kSkip) outcome.skipReason = answer->reason;
      // Only completed phases are recorded: a failure in the second keeps the first value of
      // `seen`, a failure in the first keeps none.
      for (int i = 0; i < phase; ++i) outcome.values.push_back(seen[size_t(i)]);
      return true;
    }
  }
  outcome.state = StepState::kPassed;
  outcome.values = seen;
  return true;
}

bool CommissioningRun::Identity(StepOutcome& outcome) {
  const std::optional<ControllerStatus> status = ReadStatus();
  if (!status) {
    outcome.state = StepState::kFailed;
    outcome.detail = {kNoLinkDetail, {}};
    return true;
  }
  const ControllerIdentity& c = record_.controller;
  outcome.values = {Text("imei", c.imei.empty() ? "?" : c.imei), Integer("controller_id", c.controllerId),
                    Text("firmware", c.firmware), Text("config_checksum", c.configChecksum)};
  // The receiver goes to index 3, after the IMEI, the identifier and the firmware, and before the
  // checksum.
  if (!c.receiver.empty()) outcome.values.insert(outcome.values.begin() + 3, Text("receiver", c.receiver));
  outcome.state = StepState::kPassed;
  if (c.imei.empty()) {
    outcome.state = StepState::kFailed;
    outcome.detail = {OV_TEXT("контроллер не сообщает IMEI"), {}};
  }
  if (!settings_.profile) return true;
  outcome.values.push_back(Text("profile", c.profileName));
  // The configuration as it is now, in case it changed since the run began.
  DeviceConfig now{};
  // If this reading fails, the configuration from the start of the run is compared instead. Gsm
  // uses config_ too, so a newer one also decides whether a server connection is expected there.
  if (session_.Repeatable([&] { return ReadConfiguration(session_.Engine(), &now, false); }) > 0) config_ = now;
  const std::vector<ConfigDifference> differences = CompareConfigs(config_, settings_.profile->config, false);
  if (differences.empty()) return true;
  std::string names;
  for (const ConfigDifference& d : differences) names += (names.empty() ? "" : ", ") + d.name;
  outcome.values.push_back(Text("differences", names));
  // A missing IMEI stays the stated reason; the differing fields are then found only in the
  // values.
  if (outcome.state == StepState::kPassed) {
    outcome.state = StepState::kFailed;
    outcome.detail = {OV_TEXT("конфигурация отличается от профиля «%s» в полях: %s"),
                      {c.profileName, std::to_string(differences.size())}};
  }
  return true;
}

// How much of the pause in GPRS that this program asked for is left, or 0 when it asked for none
// or the time has passed. With 600000 ms in all and a request 240000 ms ago, 360000 ms are left.
// It uses the steady clock because the engine's time stamp does.
int64_t CommissioningRun::OwnGprsSuspensionLeftMs() {
  const std::optional<std::chrono::steady_clock::time_point> at = session_.Engine().GprsSuspendedAt();
  if (!at) return 0;
  const int64_t ago =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *at).count();
  return std::max<int64_t>(0, settings_.limits.gprsSuspensionMs - ago);
}

bool CommissioningRun::Gsm(StepOutcome& outcome) {
  const Limits& limits = settings_.limits;
  const bool gprs = GprsConfigured(config_);
  // Taken once and counted down on the run's clock, the clock of the step's
  // own time limit.
  const int64_t suspensionLeftMs = gprs ? OwnGprsSuspensionLeftMs() : 0;
  // Lives outside the judging function because it carries state from one reading to the next.
  OwnGprsSuspension suspension;
  return Automatic(outcome, limits.networkTimeoutMs, PromptKind::kWait,
                   {gprs ? OV_TEXT("Ожидание регистрации в сети GSM и соединения с сервером")
                         : OV_TEXT("Ожидание регистрации в сети GSM"),
                    {}},
                   [&](const ControllerStatus& s, int64_t elapsed) {
                     suspension.leftMs = std::max<int64_t>(0, suspensionLeftMs - elapsed);
                     // Once set it stays set for the attempt. With 30000 ms left at the start, a
                     // reading at 45000 ms has leftMs = 0 but still tells CheckGsm that the
                     // connection was held down earlier.
                     suspension.heldThisAttempt = suspension.heldThisAttempt || suspension.leftMs > 0;
                     return CheckGsm(s, limits, gprs, suspension, limits.networkTimeoutMs - elapsed);
                   });
}

bool CommissioningRun::SwitchOutput(int k, bool on) {
  return session_.Once([&] { return SetOutput(session_.Engine(), k, on); }) > 0;
}

// Switches the output on, asks whether the load reacted, then switches it off, checking each
// switch in the status. The output's first state is read beforehand, since it must be put back
// afterwards.
bool CommissioningRun::Output(StepOutcome& outcome) {
  const int k = outcome.step.line;
  const std::optional<ControllerStatus> before = ReadStatus();
  if (!before) {
    outcome.state = StepState::kFailed;
    outcome.detail = {kNoLinkDetail, {}};
    return true;
  }
  const bool wasOn = Bit(before->outputs, k);
  // Whatever happens below, the output is left as it was found.
  struct Restore {
    CommissioningRun& run;
    int k;
    bool on;
    // Runs on every return below, including a stop, a skip and a failure. It reads the state
    // afresh and sends a command only when the output differs from how it was found.
    ~Restore() {
      const std::optional<ControllerStatus> now = run.ReadStatus();
      if (now && Bit(now->outputs, k) != on) run.SwitchOutput(k, on);
    }
  } restore{*this, k, wasOn};

  // Builds the judge for either direction, so both switches share one test and differ only in the
  // wanted bit.
  const auto shows = [k](bool on) {
    return [k, on](const ControllerStatus& s, int64_t) {
      if (Bit(s.outputs, k) == on) return Decided(StepState::kPassed, {}, {});
      return Decided(StepState::kWaiting,
                     {on ? OV_TEXT("выход OUT%s не включился") : OV_TEXT("выход OUT%s не выключился"), {std::to_string(k)}},
                     {});
    };
  };
  const auto read = [this] { return ReadStatus(); };
  MeasuredValues values;
  // Fills the outcome from a verdict but takes the values from `values`, which stays empty until
  // both switches have been tried.
  const auto end = [&](const Verdict& v) {
    outcome.state = v.state;
    outcome.detail = v.detail;
    outcome.values = values;
    return true;
  };

  if (!SwitchOutput(k, true) && linkLost_) return end({StepState::kFailed, {kNoLinkDetail, {}}, {}});
  std::optional<Verdict> on = Poll(outcome.step, kSwitchTimeoutMs, 0, read, shows(true));
  if (!on) return false;
  if (on->state != StepState::kPassed) return end(*on);

  const uint64_t prompt = Ask(outcome.step, PromptKind::kYesNo,
                              {OV_TEXT("Выход OUT%s включен. Нагрузка сработала?"), {std::to_string(k)}});
  std::optional<Answer> answer;
  // There is no time limit, and the judge never decides, so this ends only by an answer, a stop or
  // a lost link. Reading goes on meanwhile so that a lost link is noticed.
  const std::optional<Verdict> asked = Poll(
      outcome.step, -1, prompt, read,
      [](const ControllerStatus&, int64_t) { return Decided(StepState::kWaiting, {OV_TEXT("ожидание ответа"), {}}, {}); },
      &answer);
  if (!asked) return false;
  if (!answer) return end(*asked);  // no link
  if (answer->kind == AnswerKind::kSkip) {
    outcome.skipReason = answer->reason;
    return end(*asked);
  }
  const bool reacted = answer->kind == AnswerKind::kYes;

  if (!SwitchOutput(k, false) && linkLost_) return end({StepState::kFailed, {kNoLinkDetail, {}}, {}});
  std::optional<Verdict> off = Poll(outcome.step, kSwitchTimeoutMs, 0, read, shows(false));
  if (!off) return false;
  values = {YesNo("switched", off->state == StepState::kPassed), YesNo("load_reacted", reacted),
            Word("left_as", wasOn ? OV_TEXT("включен") : OV_TEXT("выключен"))};
  // An output that stays on is reported before a load that did not react; the values hold both
  // findings.
  if (off->state != StepState::kPassed) return end(*off);
  if (!reacted)
    return end({StepState::kFailed, {OV_TEXT("нагрузка на выходе OUT%s не сработала"), {std::to_string(k)}}, {}});
  return end({StepState::kPassed, {}, {}});
}

// Passes only when the sensor answers and a calibration table exists for it. The table is looked
// for after the answer, so a silent sensor is reported as such.
bool CommissioningRun::FuelSensor(StepOutcome& outcome) {
  const int k = outcome.step.line;
  SensorPoll poll;  // the calibration window's live reading
  // Stands in for ReadStatus in Poll: a sample without an answer ends the step as a lost link.
  const auto read = [&]() -> std::optional<ControllerStatus> {
    const SensorSample sample = poll.Read(session_, [this] { return control_.StopRequested(); });
    if (!sample.answered) return std::nullopt;
    return sample.status;
  };
  const uint64_t prompt =
      Ask(outcome.step, PromptKind::kWait, {OV_TEXT("Ожидание ответа датчика уровня топлива ДУЖ №%s"), {std::to_string(k)}});
  std::optional<Answer> answer;
  const std::optional<Verdict> verdict = Poll(
      outcome.step, settings_.limits.sensorTimeoutMs, prompt, read,
      [k](const ControllerStatus& s, int64_t) {
        MeasuredValues values{Integer("reading", AnalogueRaw(s, k))};
        if (SensorAnswers(s, k)) return Decided(StepState::kPassed, {}, values);
        return Decided(StepState::kWaiting, {OV_TEXT("датчик ДУЖ №%s не отвечает"), {std::to_string(k)}}, values);
      },
      &answer);
  if (!verdict) return false;
  outcome.state = verdict->state;
  outcome.detail = verdict->detail;
  outcome.values = verdict->values;
  if (answer && answer->kind == AnswerKind::kSkip) outcome.skipReason = answer->reason;
  if (outcome.state != StepState::kPassed) return true;

  // Loaded anew at each attempt, so a table added to the file after a failure is found on
  // repeating the step.
  CalibrationTables tables(settings_.calibrationFile);
  tables.LoadFile();
  const int id = record_.controller.controllerId;
  // Tables are looked up by controller and by sensor counted from 0: sensor 1 is index 0. Without
  // one the step fails, but the reading stays in the values.
  const int index = tables.Find(id, k - 1);
  if (index < 0) {
    outcome.state = StepState::kFailed;
    outcome.detail = {OV_TEXT("нет тарировочной таблицы для контроллера ID %s, датчик ДУЖ №%s"),
                      {std::to_string(id), std::to_string(k)}};
    return true;
  }
  outcome.values.push_back(Integer("table_points", tables.Tables()[size_t(index)].PointCount()));
  return true;
}

bool CommissioningRun::Vehicle(StepOutcome& outcome) {
  // Accepts a form or returns the first problem with it; an empty Detail means accepted. A refused
  // form changes neither the record nor the outcome, so it can be tried again without leaving
  // values behind. An accepted form with nothing in it counts as skipped.
  const auto decide = [&](const VehicleForm& form) {
    const std::vector<VehicleProblem> problems = Check(form);
    if (!problems.empty()) return problems.front().why;
    record_.vehicle = form;
    outcome.state = form.Empty() ? StepState::kSkipped : StepState::kPassed;
    if (!form.plate.empty()) outcome.values.push_back(Text("plate", form.plate));
    if (!form.vin.empty()) outcome.values.push_back(Text("vin", form.vin));
    if (form.Empty()) outcome.detail = {OV_TEXT("сведения не введены"), {}};
    return Detail{};
  };
  // Without a confirmation the form given beforehand is judged once, and a problem fails the step,
  // as there is nobody to ask again.
  if (!settings_.confirmVehicle || !settings_.interactive) {
    const Detail problem = decide(record_.vehicle);
    if (!problem.Empty()) {
      outcome.state = StepState::kFailed;
      outcome.detail = problem;
    }
    return true;
  }
  Detail text{OV_TEXT("Заполните сведения о транспортном средстве и работе и подтвердите их"), {}};
  for (;;) {
    const uint64_t prompt = Ask(outcome.step, PromptKind::kVehicle, text);
    std::optional<Answer> answer;
    // The form may take as long as it needs; only an answer or a stop ends this wait.
    while (!control_.StopRequested() && !(answer = control_.Wait(settings_.limits.refreshMs, prompt))) {
    }
    if (!answer) return false;
    // A skip leaves the vehicle in the record as it was before the step.
    if (answer->kind == AnswerKind::kSkip) {
      outcome.state = StepState::kSkipped;
      outcome.detail = {OV_TEXT("пропущен: %s"), {answer->reason}};
      outcome.skipReason = answer->reason;
      return true;
    }
    const Detail problem = decide(Normalized(answer->vehicle));
    if (problem.Empty()) return true;
    text = problem;  // asked again with what is wrong; nothing typed is lost
  }
}

}  // namespace orvanta::commissioning
