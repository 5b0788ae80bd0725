/*
 * Turns a controller's configuration into the ordered list of steps for a run. PlanSteps reads the
 * hardware, logging and two SMS groups, then appends the steps in the order in which they are
 * later carried out and numbered.
 */
#include "commissioning/plan.h"

#include "config/field_groups.h"

namespace orvanta::commissioning {
namespace {

bool ReactsTo(const InputEdges& edges, int k) { return edges.rising[k] || edges.falling[k]; }

}  // namespace

bool GprsConfigured(const DeviceConfig& config) {
  return config.apn[0] != '\0' && config.serverIp != 0 && config.serverPort != 0;
}

std::vector<StepId> PlanSteps(const DeviceConfig& config) {
  const HwModeGroup hw = GetHwMode(config);
  const LogGroup log = GetLog(config);
  const SmsEventsGroup sms1 = GetSmsEvents(config, SmsStream::One);
  const SmsEventsGroup sms2 = GetSmsEvents(config, SmsStream::Two);
  const bool anyFuelSensor = hw.fuelSensor[0] || hw.fuelSensor[1] || hw.fuelSensor[2];

  std::vector<StepId> steps = {{StepKind::kIdentity}, {StepKind::kPower}, {StepKind::kGnss},
                               {StepKind::kGsm},      {StepKind::kMemory}, {StepKind::kIgnition}};
  // Here k counts from 0 but a step's line counts from 1, so inputMode[4] belongs to IN5. A mode
  // other than 0 or 1 adds no step.
  for (int k = 0; k < 5; ++k) {
    if (k == 4 && anyFuelSensor) continue;  // IN5 carries the sensors' interface
    if (hw.inputMode[k] == 1)
      steps.push_back({StepKind::kPulseInput, k + 1});
    else if (hw.inputMode[k] == 0 &&
             (ReactsTo(log.edges, k) || ReactsTo(sms1.edges, k) || ReactsTo(sms2.edges, k)))
      steps.push_back({StepKind::kInput, k + 1});
  }
  steps.push_back({StepKind::kMotion});
  for (int k = 1; k <= 5; ++k) {
    // Only the first sensor takes OUT5, while any of the three takes IN5: with just the second
    // fitted, IN5 is left out and OUT5 stays.
    if (k == 5 && hw.fuelSensor[0]) continue;  // OUT5 serves ДУЖ №1
    steps.push_back({StepKind::kOutput, k});
  }
  for (int k = 1; k <= 3; ++k) steps.push_back({hw.fuelSensor[k - 1] ? StepKind::kFuelSensor : StepKind::kAnalogue, k});
  steps.push_back({StepKind::kVehicle});
  return steps;
}

}  // namespace orvanta::commissioning
