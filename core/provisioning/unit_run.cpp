#include "provisioning/unit_run.h"

#include <cstring>

#include "link/serial/link_engine.h"

namespace orvanta::provisioning {

// strnlen stops at the field's size, so an IMEI that fills it without a terminating zero is still
// read within bounds. A single character that is not a digit rejects the whole text.
std::optional<std::string> ImeiOf(const ControllerStatus& status) {
  const std::string imei(status.imei, strnlen(status.imei, sizeof status.imei));
  if (imei.empty()) return std::nullopt;
  for (char c : imei)
    if (c < '0' || c > '9') return std::nullopt;
  return imei;
}

UnitRun::Started UnitRun::Begin(Step step) {
  events_.StepStarted(step);
  // The wall time goes to the journal; the duration is taken from the steady clock, which a change
  // of system time does not distort.
  return {JournalNow(), Clock::now()};
}

void UnitRun::End(Step step, const Started& started, const StepEnd& end) {
  StepRecord record;
  record.step = step;
  record.result = end.result;
  record.detail = end.detail.Russian();
  record.started = started.at;
  record.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started.clock).count();
  record.firmware = outcome_.firmware;
  if (!settings_.dryRun) {
    if (row_) {
      record.unit = *row_;
      journal_.AddStep(record);
    } else {
      heldRecords_.push_back(record);
    }
  }
  events_.StepEnded(step, end.result, end.detail);
}

UnitOutcome& UnitRun::Finish() {
  if (!settings_.dryRun) {
    // A unit that never got as far as its IMEI still gets a row: the
    // journal tells of every unit that was plugged in.
    if (!row_) {
      const IdChooser none = [](const std::set<int>&) { return std::nullopt; };
      row_ = journal_.ClaimUnit(outcome_.imei, none, JournalNow(), Seen()).row;
    }
    for (StepRecord& record : heldRecords_) {
      record.unit = *row_;
      journal_.AddStep(record);
    }
    heldRecords_.clear();
    const std::string result = outcome_.succeeded ? std::string(kUnitDone)
                               : outcome_.failedStep ? FailedUnitResult(*outcome_.failedStep)
                                                     : std::string(kUnitUnfinished);
    journal_.FinishUnit(*row_, result, JournalNow());
  }
  events_.UnitEnded(outcome_);
  return outcome_;
}

UnitOutcome& UnitRun::Fail(Step step, const Phrase& why) {
  outcome_.succeeded = false;
  outcome_.failedStep = step;
  outcome_.failure = why;
  return Finish();
}

// Asking has an effect: on a stop this closes the turn through Finish, so a caller that gets true
// must return without finishing again.
bool UnitRun::Stopped() {
  if (!stop_.load()) return false;
  outcome_.succeeded = false;
  outcome_.failure = {OV_TEXT("остановлено"), {}};
  Finish();
  return true;
}

bool UnitRun::Identify(const std::string& port) {
  const Started started = Begin(Step::kIdentify);
  if (!steps_.Open(port, settings_.password)) {
    const StepEnd end{StepResult::kFailed, {kTextPortBusy, {}}};
    End(Step::kIdentify, started, end);
    Fail(Step::kIdentify, end.detail);
    return false;
  }
  Phrase access{settings_.password.empty() ? OV_TEXT("без пароля") : OV_TEXT("текущий пароль"), {}};
  int r = steps_.ReadStatus();
  // A unit whose earlier turn set the new password before it was cut off
  // opens only with that one.
  if (r == kAuthFailed && settings_.newPassword && *settings_.newPassword != settings_.password &&
      steps_.Open(port, *settings_.newPassword)) {
    r = steps_.ReadStatus();
    access = {OV_TEXT("новый пароль, заданный раньше"), {}};
    openedWithNewPassword_ = true;
  }
  // A controller that refused the password still named itself in its challenge.
  if (r > 0 || r == kAuthFailed) outcome_.reportedId = r > 0 ? steps_.ControllerId() : steps_.FrameId();
  if (r <= 0) {
    const Step failed = r == kAuthFailed ? Step::kAccess : Step::kIdentify;
    const StepEnd end{StepResult::kFailed, ExchangeFailure(r)};
    End(failed, started, end);
    Fail(failed, end.detail);
    return false;
  }
  outcome_.identified = true;
  outcome_.imei = ImeiOf(steps_.Status());
  outcome_.firmware = steps_.FirmwareVersion();
  const std::string id = std::to_string(steps_.ControllerId());
  End(Step::kIdentify, started,
      {StepResult::kDone, outcome_.imei ? Phrase{OV_TEXT("ID %s, ПО %s, IMEI %s"), {id, outcome_.firmware, *outcome_.imei}}
                                        : Phrase{OV_TEXT("ID %s, ПО %s, без IMEI"), {id, outcome_.firmware}}});
  End(Step::kAccess, started, {StepResult::kDone, access});
  return true;
}

// The journal's ID comes first, then one planned earlier in this dry run, then a new one that
// avoids both sets. A unit without an IMEI cannot be recognised again, so only its ID is
// remembered.
std::optional<int> UnitRun::PlannedId() {
  if (outcome_.imei) {
    if (const auto known = journal_.FindUnit(*outcome_.imei); known && known->controllerId) return known->controllerId;
    if (const auto it = planned_.byImei.find(*outcome_.imei); it != planned_.byImei.end()) return it->second;
  }
  std::set<int> taken = journal_.TakenIds();
  taken.insert(planned_.given.begin(), planned_.given.end());
  const std::optional<int> id = settings_.ids ? NextFreeId(*settings_.ids, taken) : steps_.ControllerId();
  if (id) {
    planned_.given.insert(*id);
    if (outcome_.imei) planned_.byImei[*outcome_.imei] = *id;
  }
  return id;
}

bool UnitRun::ClaimId() {
  if (settings_.dryRun) {
    outcome_.id = PlannedId();
  } else {
    const int own = steps_.ControllerId();
    const IdChooser choose = [&](const std::set<int>& taken) -> std::optional<int> {
      return settings_.ids ? NextFreeId(*settings_.ids, taken) : std::optional<int>(own);
    };
    const UnitRecord unit = journal_.ClaimUnit(outcome_.imei, choose, JournalNow(), Seen());
    row_ = unit.row;
    outcome_.id = unit.controllerId;
    for (StepRecord& record : heldRecords_) {
      record.unit = unit.row;
      journal_.AddStep(record);
    }
    heldRecords_.clear();
  }
  if (outcome_.id) return true;
  // No write has reached the unit yet: the run stops here.
  outcome_.rangeFull = true;
  const Started started = Begin(Step::kId);
  const StepEnd end{StepResult::kFailed, {OV_TEXT("в диапазоне %s нет свободных ID"), {settings_.ids->Text()}}};
  End(Step::kId, started, end);
  Fail(Step::kId, end.detail);
  return false;
}

bool UnitRun::RunStep(Step step, const std::function<StepEnd()>& work) {
  if (Stopped()) return false;
  const Started started = Begin(step);
  const StepEnd end = work();
  // Read again before End, so that the firmware step's own record carries the version found after
  // it.
  if (step == Step::kFirmware) outcome_.firmware = steps_.FirmwareVersion();
  End(step, started, end);
  if (end.result != StepResult::kFailed) return true;
  Fail(step, end.detail);
  return false;
}

UnitOutcome UnitRun::Run(const std::string& port) {
  // Clears what the previous unit left: a stale row_ would send this unit's steps to another
  // unit's journal row.
  outcome_ = UnitOutcome{};
  outcome_.port = port;
  openedWithNewPassword_ = false;
  row_.reset();
  heldRecords_.clear();
  if (!Identify(port) || Stopped() || !ClaimId()) return outcome_;

  if (settings_.dryRun) {
    DryRunFindings findings;
    findings.id = outcome_.id;
    // What the firmware step says is what a real run would do.
    const auto firmware = [&] {
      StepEnd end = steps_.Firmware(*settings_.firmware, true);
      findings.firmware = end.detail;
      return end;
    };
    if (settings_.firmware && !RunStep(Step::kFirmware, firmware)) return outcome_;
    if (!RunStep(Step::kConfiguration, [&] { return steps_.Configuration(true, &findings.differences); }))
      return outcome_;
    // Set only after both steps have passed: ResultLine looks at dryRun first, and a failed dry
    // run has to show its failure.
    outcome_.dryRun = std::move(findings);
    outcome_.succeeded = true;
    return Finish();
  }

  const int id = *outcome_.id;
  std::vector<ConfigDifference> differences;
  if (settings_.firmware && !RunStep(Step::kFirmware, [&] { return steps_.Firmware(*settings_.firmware, false); }))
    return outcome_;
  if (!RunStep(Step::kConfiguration, [&] { return steps_.Configuration(false, &differences); })) return outcome_;
  outcome_.configurationWritten = !differences.empty();
  if (!RunStep(Step::kId, [&] { return steps_.SetId(id); })) return outcome_;
  const auto password = [&]() -> StepEnd {
    if (openedWithNewPassword_ || *settings_.newPassword == settings_.password)
      return {StepResult::kSkipped, {OV_TEXT("уже задан"), {}}};
    return steps_.SetPassword(port, *settings_.newPassword);
  };
  if (settings_.newPassword && !RunStep(Step::kPassword, password)) return outcome_;
  outcome_.succeeded = true;
  return Finish();
}

}  // namespace orvanta::provisioning
