#pragma once
// What the automatic steps make of one status record: passed, failed, or
// still waiting (for a fix, a registration, a new report), with the values
// the step shows and keeps. The rules read the same status fields the
// diagnostics window shows. A step that is still waiting when its time is
// up fails with the reason its last verdict gave.
#include <cstdint>

#include "commissioning/detail.h"
#include "commissioning/limits.h"
#include "commissioning/step.h"
#include "commissioning/values.h"
#include "diagnostics/status.h"

namespace orvanta::commissioning {

struct Verdict {
  StepState state = StepState::kWaiting;
  Detail detail;  // why it failed, or what it still waits for
  MeasuredValues values;
};

// External supply within the limits, the backup battery present and charging.
Verdict CheckPower(const ControllerStatus& status, const Limits& limits);
// Receiver powered and configured, antenna good, a fresh 3D fix; the position.
// `elapsedMs` since the step began, kept as the time to the fix.
Verdict CheckGnss(const ControllerStatus& status, int64_t elapsedMs);
// The program's own request that the controller suspend its GPRS connection
// (the setting "Запрещать GPRS соединение при конфигурации"), as the GSM
// step sees it at one status read.
struct OwnGprsSuspension {
  int64_t leftMs = 0;             // until the controller resumes by itself; 0: none in force
  bool heldThisAttempt = false;   // it was in force at a read of this attempt
};

// SIM present, PIN accepted, registered, signal at or above the threshold,
// and the TCP connection when `gprs`. A TCP connection missing while the
// program's own suspension holds, or held during the attempt, says nothing
// about the installation: the step waits while the suspension may end and
// the controller reconnect within `stepLeftMs`, and otherwise ends skipped
// with the reason and what to do, never failed.
Verdict CheckGsm(const ControllerStatus& status, const Limits& limits, bool gprs, const OwnGprsSuspension& suspension,
                 int64_t stepLeftMs);

// Why the GSM step's TCP check was skipped: the program's own suspension.
inline constexpr const char* kGprsSuspendedDetail =
    OV_TEXT("TCP соединение не проверено: GPRS контроллера приостановлен по запросу программы (настройка «Запрещать GPRS "
            "соединение при конфигурации»). Снимите этот флажок в «Настройки» > «Установки...» и повторите шаг, когда "
            "контроллер возобновит GPRS");
// Flash and FRAM good; a report stored since the write pointer stood at
// `startPointer`.
Verdict CheckMemory(const ControllerStatus& status, uint16_t startPointer);
// The live value of ANk (1-3) and its sensor fault bit.
Verdict CheckAnalogue(const ControllerStatus& status, int k);

// Volts at an analogue input for its raw value.
double AnalogueVolts(uint8_t raw);
// Whether the sensor on ANk (1-3) answers: its fault bit is clear.
bool SensorAnswers(const ControllerStatus& status, int k);
uint8_t AnalogueRaw(const ControllerStatus& status, int k);

}  // namespace orvanta::commissioning
