#pragma once
// The steps of a commissioning run and the states a step goes through. A
// step is a kind and, for the inputs, outputs and sensors, the number of the
// line it checks (IN2, OUT3, ДУЖ №1). The keys are what the journal and the
// JSON export store (stable, for a dispatch system reading them); the names
// are what a person reads.
#include <optional>
#include <string>
#include <string_view>

#include "text/user_language.h"

namespace orvanta::commissioning {

enum class StepKind {
  kIdentity,
  kPower,
  kGnss,
  kGsm,
  kMemory,
  kIgnition,
  kInput,       // a discrete input INk: seen active, then inactive
  kPulseInput,  // INk as a pulse detector: pulses seen (IN1: the counter rises)
  kMotion,
  kOutput,      // OUTk switched on and off, the technician says whether the load reacted
  kAnalogue,    // ANk: its live value, no sensor fault
  kFuelSensor,  // ДУЖ №k: it answers and has a calibration table
  kVehicle,
};

struct StepId {
  StepKind kind = StepKind::kIdentity;
  int line = 0;  // 1-5 for inputs and outputs, 1-3 for sensors; 0 otherwise
  friend bool operator==(const StepId&, const StepId&) = default;
};

// How a step stands. kWaiting: not ended (not started yet, or running).
enum class StepState { kWaiting, kPassed, kFailed, kSkipped };

// "identity", "power", "gnss", "gsm", "memory", "ignition", "input2",
// "pulses1", "motion", "output3", "an1", "fuel2", "vehicle".
std::string StepKey(StepId step);
std::optional<StepId> StepFromKey(std::string_view key);
// The step's name for the screen and the certificate, in Russian (marked
// for translation): "Питание", "Вход IN2", "Выход OUT3", "ДУЖ №1".
std::string StepName(StepId step);
// The same in the user's language, or in `language`.
std::string StepNameShown(StepId step);
std::string StepNameIn(StepId step, text::Language language);

// "waiting", "passed", "failed", "skipped".
std::string_view StateKey(StepState state);
std::optional<StepState> StateFromKey(std::string_view key);
// "ожидает", "пройден", "не пройден", "пропущен" (Russian, marked).
const char* StateName(StepState state);

// Steps the technician takes part in (acts or answers); they can be skipped
// with a reason. The automatic ones wait for the controller's state alone.
bool IsInteractive(StepKind kind);

}  // namespace orvanta::commissioning
