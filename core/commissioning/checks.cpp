/*
 * Turns one controller status record into a verdict for each automatic step. Each check first
 * collects the measured values, so that failed and waiting verdicts show them too, and then tests
 * its conditions in order; the first that does not hold supplies the reason. Faults give a failure
 * at once, while states that can still change give a waiting verdict. The checks keep nothing
 * between calls: elapsed time, the starting write pointer and the GPRS suspension come in from the
 * caller.
 */
#include "commissioning/checks.h"

#include <cmath>
#include <cstdio>

#include "text/user_language.h"

namespace orvanta::commissioning {
namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

Verdict Failed(Detail why, MeasuredValues values) { return {StepState::kFailed, std::move(why), std::move(values)}; }
Verdict Waiting(Detail why, MeasuredValues values) { return {StepState::kWaiting, std::move(why), std::move(values)}; }
Verdict Passed(MeasuredValues values) { return {StepState::kPassed, {}, std::move(values)}; }

// Only the two low bits count, here and in CheckGnss, so 5 reads the same as 1.
const char* AntennaWord(uint8_t state) {
  switch (state & 3) {
    case 0: return OV_TEXT("ОК");
    case 1: return OV_TEXT("инициализируется");
    case 2: return OV_TEXT("КЗ");
    default: return OV_TEXT("отсутствует");
  }
}

// The order decides when several bits are set: 0x0D has both 0x08 and 0x04 and is reported as
// needing the PUK, the state that a new PIN alone cannot clear.
const char* SimWord(uint8_t flags) {
  if (!(flags & 0x01)) return OV_TEXT("Не установлена");
  if (flags & 0x02) return OV_TEXT("Невозможно ввести PIN код");
  if (flags & 0x08) return OV_TEXT("Требуется PUK код");
  if (flags & 0x04) return OV_TEXT("Неверный PIN код");
  return OV_TEXT("Установлена");
}

// Error bits are tested before the connected bit, so an error is the word shown when both are set.
const char* TcpWord(uint8_t flags) {
  if (flags & 0x20) return OV_TEXT("Ошибка GPRS соединения");
  if (flags & 0x40) return OV_TEXT("Ошибка TCP соединения");
  if (flags & 0x80) return OV_TEXT("Установлено");
  return OV_TEXT("Не установлено");
}

}  // namespace

// The largest raw value, 255, gives about 2.51 V.
double AnalogueVolts(uint8_t raw) { return raw * 0.009765625 * 121 / 120; }

// Does not check k: anything other than 1 or 2 reads AN3, as in SensorAnswers.
uint8_t AnalogueRaw(const ControllerStatus& status, int k) {
  return k == 1 ? status.an1 : k == 2 ? status.an2 : status.an3;
}

bool SensorAnswers(const ControllerStatus& status, int k) {
  return k == 1 ? status.an1Ok : k == 2 ? status.an2Ok : status.an3Ok;
}

Verdict CheckPower(const ControllerStatus& status, const Limits& limits) {
  const double supply = ExtPowerVolts(status.extPowerRaw);
  const double battery = BatteryVolts(status.batteryRaw);
  MeasuredValues values{Number("supply_v", supply, 2), Number("battery_v", battery, 2),
                        YesNo("charging", !status.notCharging)};
  // Strict comparisons, so a supply exactly at either limit passes.
  if (supply < limits.supplyMinVolts)
    return Failed({OV_TEXT("внешнее питание %s В ниже %s В"), {Fixed(supply, 2), Fixed(limits.supplyMinVolts, 1)}},
                  values);
  if (supply > limits.supplyMaxVolts)
    return Failed({OV_TEXT("внешнее питание %s В выше %s В"), {Fixed(supply, 2), Fixed(limits.supplyMaxVolts, 1)}},
                  values);
  // Tested before charging, so that a missing battery is named as the cause instead of a battery
  // that does not charge.
  if (battery < limits.batteryPresentVolts) return Failed({OV_TEXT("резервный аккумулятор не подключен"), {}}, values);
  if (status.notCharging) return Failed({OV_TEXT("резервный аккумулятор не заряжается"), {}}, values);
  return Passed(values);
}

Verdict CheckGnss(const ControllerStatus& status, int64_t elapsedMs) {
  // A valid but stale solution counts as no fix.
  const bool fix = status.navValid && status.navFresh;
  MeasuredValues values{YesNo("receiver_power", status.gpsPower), Word("antenna", AntennaWord(status.antennaState)),
                        !fix ? Word("fix", OV_TEXT("нет")) : Text("fix", status.nav3D ? "3D" : "2D")};
  if (!status.gpsPower) return Failed({OV_TEXT("приемник не включен"), {}}, values);
  if (status.gpsConfigError != 0) {
    char code[8];
    std::snprintf(code, sizeof code, "%X", status.gpsConfigError);
    return Failed({OV_TEXT("ошибка конфигурации приемника (%s)"), {code}}, values);
  }
  if ((status.antennaState & 3) == 2) return Failed({OV_TEXT("короткое замыкание антенны"), {}}, values);
  if ((status.antennaState & 3) == 3) return Failed({OV_TEXT("антенна не подключена"), {}}, values);
  // Added before the waiting verdicts below, so a 2D position is already shown while the step
  // waits for 3D.
  if (fix) {
    values.push_back(Number("latitude", status.latitude, 5));
    values.push_back(Number("longitude", status.longitude, 5));
    values.push_back(Integer("altitude_m", status.altitude));
  }
  // Initialising may pass by itself, so it waits, whereas the short circuit and the missing
  // antenna above fail at once.
  if ((status.antennaState & 3) == 1) return Waiting({OV_TEXT("антенна инициализируется"), {}}, values);
  if (!fix) return Waiting({OV_TEXT("нет навигационного решения"), {}}, values);
  if (!status.nav3D) return Waiting({OV_TEXT("решение только 2D, нужно 3D"), {}}, values);
  // Whole seconds, rounded down (12999 ms is 12), and present only in a passed verdict.
  values.push_back(Integer("fix_after_s", elapsedMs / 1000));
  return Passed(values);
}

Verdict CheckGsm(const ControllerStatus& status, const Limits& limits, bool gprs, const OwnGprsSuspension& suspension,
                 int64_t stepLeftMs) {
  const uint8_t flags = status.gsmFlags;
  const bool registered = (flags & 0x10) != 0;
  const bool measured = status.signalDbm != kSignalUnknown;
  // The status holds the level without its sign: 95 means -95 dBm, which passes a threshold of
  // -95.
  const int dbm = -int(status.signalDbm);
  MeasuredValues values{Word("sim", SimWord(flags)),
                        Word("registration", registered ? OV_TEXT("Зарегистрирован") : OV_TEXT("Не зарегистрирован")),
                        measured ? Integer("signal_dbm", dbm) : Word("signal_dbm", OV_TEXT("не определено"))};
  if (gprs) values.push_back(Word("tcp", TcpWord(flags)));
  if (!(flags & 0x01)) return Failed({OV_TEXT("SIM-карта не установлена"), {}}, values);
  // 0x0E covers the three PIN and PUK bits that SimWord tells apart.
  if (flags & 0x0E) return Failed({OV_TEXT("SIM-карта не принимает PIN-код: %s"), {SimWord(flags)}}, values);
  if (!registered) return Waiting({OV_TEXT("нет регистрации в сети GSM"), {}}, values);
  if (!measured || dbm < limits.signalMinDbm)
    return Waiting({OV_TEXT("сигнал слабее %s дБм"), {std::to_string(limits.signalMinDbm)}}, values);
  // Comes before the ordinary connection errors, because a suspension requested by the program
  // explains the missing connection. heldThisAttempt keeps this branch in force after the
  // suspension ends, while the controller reconnects.
  if (gprs && !(flags & 0x80) && (suspension.leftMs > 0 || suspension.heldThisAttempt)) {
    // Rounded up, so 1500 ms shows as 2 and a suspension still in force never shows as 0.
    values.push_back(Integer("gprs_suspension_left_s", (suspension.leftMs + 999) / 1000));
    // With 20 s left for the step and 30 s of suspension, waiting cannot succeed, so the step is
    // skipped now. Once the suspension is over (leftMs 0), this applies only when the step's own
    // time is used up.
    if (stepLeftMs <= suspension.leftMs) return {StepState::kSkipped, {kGprsSuspendedDetail, {}}, values};
    if (suspension.leftMs > 0) return Waiting({OV_TEXT("GPRS приостановлен по запросу программы: ожидание его возобновления"), {}}, values);
    return Waiting({OV_TEXT("приостановка GPRS закончилась: ожидание соединения с сервером"), {}}, values);
  }
  if (gprs && !(flags & 0x80)) {
    if (flags & 0x20) return Waiting({OV_TEXT("ошибка GPRS соединения"), {}}, values);
    if (flags & 0x40) return Waiting({OV_TEXT("ошибка TCP соединения с сервером"), {}}, values);
    return Waiting({OV_TEXT("нет TCP соединения с сервером"), {}}, values);
  }
  return Passed(values);
}

Verdict CheckMemory(const ControllerStatus& status, uint16_t startPointer) {
  // Any type other than 1 or 2 counts as no flash and fails below.
  const char* flash = status.flashType == 1 ? "M25P80" : status.flashType == 2 ? "M25PE80" : nullptr;
  MeasuredValues values{flash ? Text("flash", flash) : Word("flash", OV_TEXT("нет")),
                        Word("fram", status.framOk ? OV_TEXT("ОК") : OV_TEXT("ошибка")),
                        Integer("write_pointer_start", startPointer), Integer("write_pointer", status.writePointer)};
  if (!flash) return Failed({OV_TEXT("память FLASH не отвечает"), {}}, values);
  if (!status.framOk) return Failed({OV_TEXT("ошибка памяти FRAM"), {}}, values);
  // Any change counts, not only an increase, so a pointer that returns to a lower position also
  // proves a new report.
  if (status.writePointer == startPointer) return Waiting({OV_TEXT("ожидание записи нового отчета"), {}}, values);
  return Passed(values);
}

// The voltage is shown but not judged; the sensor's fault bit alone decides.
Verdict CheckAnalogue(const ControllerStatus& status, int k) {
  const uint8_t raw = AnalogueRaw(status, k);
  MeasuredValues values{Integer("raw", raw), Number("volts", AnalogueVolts(raw), 2)};
  if (!SensorAnswers(status, k)) return Failed({OV_TEXT("неисправность датчика на входе AN%s"), {std::to_string(k)}}, values);
  return Passed(values);
}

}  // namespace orvanta::commissioning
