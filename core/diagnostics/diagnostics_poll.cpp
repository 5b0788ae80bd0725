/*
 * Drives the controller session in repeated turns, passing what is read to the sink and carrying
 * out what the shared request store holds. The status step comes first because it saves the status
 * that the action step later needs for the battery question and for deleting reports. For reads
 * and service actions alike, a result of zero or less counts as failure. The wait callback both
 * paces the steps and carries the stop, so a true result ends the turn early.
 */
#include "diagnostics/diagnostics_poll.h"

#include "config/devcfg.h"
#include "controller/operations.h"
#include "diagnostics/poll_exchanges.h"

namespace orvanta::diagnostics {

DiagnosticsPoll::DiagnosticsPoll(ControllerSession& session, ServiceRequests& requests, DiagnosticsSink& sink,
                                 PollSettings settings)
    : session_(session), requests_(requests), sink_(sink), settings_(settings) {}

void DiagnosticsPoll::Run(const Wait& wait) {
  while (!wait(0) && Turn(wait)) {
  }
}

bool DiagnosticsPoll::Turn(const Wait& wait) {
  if (!configKnown_) {
    configKnown_ = ReadInputConfig();
    if (!configKnown_) sink_.OnNoLink();
  }
  // The pause comes before the configuration check so that a dead link is tried once per pause and
  // not in a tight loop.
  if (wait(settings_.pauseMs)) return false;
  if (!configKnown_) return true;

  // False means either a failed read or the stop. Looking at the stop again tells them apart, and
  // only the stop ends Run.
  if (!StatusStep(wait)) {
    configKnown_ = false;
    return !wait(0);
  }
  if (wait(settings_.pauseMs)) return false;

  // Unlike a failed status, a failed statistics read does not end the turn: pending actions are
  // still tried.
  if (!StatsStep()) configKnown_ = false;
  if (wait(settings_.pauseMs)) return false;

  // The GPRS suspension is repeated every turn; its result does not matter.
  if (settings_.stopGprs) session_.Once([this] { return SuspendGprs(session_.Engine()); });
  ActionStep(wait);
  if (wait(settings_.pauseMs)) return false;

  StatsResetStep();
  return !wait(settings_.pauseMs);
}

bool DiagnosticsPoll::ReadInputConfig() {
  DeviceConfig config{};
  if (session_.Repeatable([&] { return ReadConfiguration(session_.Engine(), &config, false); }) <= 0) return false;
  sink_.OnInputConfig(InputConfigFrom(config));
  return true;
}

bool DiagnosticsPoll::StatusStep(const Wait& wait) {
  ControllerStatus status{};
  if (session_.Repeatable([&] { return ReadStatus(session_.Engine(), &status, 500, false, true); }) <= 0) {
    sink_.OnNoLink();
    return false;
  }
  if (wait(0)) return false;  // the window is closing: show nothing more
  // Stored only after a successful read, so a failed one leaves the previous status in place.
  lastStatus_ = status;
  // The first check adopts the controller's outputs as the wanted ones, so differ is 0 and no
  // output is switched then.
  const ServiceRequests::OutputCheck outputs = requests_.CheckOutputs(status.outputs);
  sink_.OnStatus(status, outputs.synced);
  if (wait(0)) return false;

  // A check box that differs from the controller's output switches it, one
  // command per output; the next status shows whether it followed.
  for (int k = 1; k <= 5; ++k) {
    const uint8_t bit = uint8_t(1u << (k - 1));
    const bool on = (outputs.wanted & bit) != 0;
    // The result is not needed: an output that did not follow differs again in the next status and
    // is commanded again.
    if (outputs.differ & bit) session_.Once([&] { return SetOutput(session_.Engine(), k, on); });
  }
  return true;
}

bool DiagnosticsPoll::StatsStep() {
  ControllerStats stats{};
  if (session_.Repeatable([&] { return ReadStatisticsQuietly(session_.Engine(), &stats); }) <= 0) {
    sink_.OnNoLink();
    return false;
  }
  sink_.OnStats(stats);
  return true;
}

void DiagnosticsPoll::ActionStep(const Wait& wait) {
  // This is a copy, so the window may replace the request while the exchange runs; ActionDone
  // compares sequences to notice that.
  const ActionRequest request = requests_.PendingAction();
  LinkEngine& port = session_.Engine();
  int result = 0;
  switch (request.action) {
    case ServiceAction::kNone: return;
    case ServiceAction::kResetCounter: result = session_.Once([&] { return ResetCounter(port); }); break;
    case ServiceAction::kDeleteReports:
      result = session_.Once([&] { return DeleteReports(port, lastStatus_); });
      break;
    case ServiceAction::kBatteryOff:
      if (wait(0)) return;
      // The question names what happens by the supply the last status reported.
      if (!sink_.AskBatteryOff(BatteryOffQuestion(ExtPowerVolts(lastStatus_.extPowerRaw)))) {
        // The answer No also finishes the request; left pending, it would bring the question back
        // every turn.
        requests_.ActionDone(request);
        return;
      }
      // The question can stay open for long, so the stop is looked at again before the command
      // goes out.
      if (wait(0)) return;
      result = session_.Once([&] { return BatteryOff(port); });
      break;
    case ServiceAction::kTestCall:
      result = session_.Once([&] { return TestCall(port, request.callNumber); });
      // A number the request cannot carry would fail every turn: drop it.
      // (The window refuses such numbers before they get here.)
      if (result == kCallNumberRefused) result = 1;
      break;
    case ServiceAction::kMelody:
      result = session_.Once([&] {
        return PlayMelody(port, uint8_t((request.melodyIndex + 1) % 100), settings_.voiceVolume);
      });
      break;
  }
  // A failed action stays pending and is tried again in the next turn.
  if (result > 0) requests_.ActionDone(request);
}

void DiagnosticsPoll::StatsResetStep() {
  // The mask is read once, so that exactly the bits sent are the ones cleared afterwards.
  const uint32_t mask = requests_.StatsResetMask();
  if (mask == 0) return;
  if (session_.Once([&] { return ResetStatistics(session_.Engine(), mask); }) > 0) requests_.StatsResetDone(mask);
}

}  // namespace orvanta::diagnostics
