/*
 * Turns decoded records into the texts, colours, icons and bar sizes a window can paint directly.
 * A status view starts as the no-link view and is then overwritten group by group; navigation
 * comes last and is skipped when the receiver gave no data, which leaves those texts empty.
 * Voltage colours are read back from the finished text, so text has to be set before colour. The
 * functions keep no state of their own, and wording goes through UserText before it is formatted.
 */
#include "diagnostics/status_view.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "config/field_groups.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta::diagnostics {
namespace {

using orvanta::text::UserText;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Results are cut at 127 bytes, not characters, and a Cyrillic letter takes two bytes in UTF-8. A
// longer text or translation needs a larger buffer.
std::string Format(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Module texts arrive as single bytes (a version past '9' may be above 0x7F).
std::string ModuleText(const char* cp1251) { return Cp1251ToUtf8(cp1251).value_or("?"); }

// Raw AN value to volts at the input.
double AnalogueVolts(uint8_t raw) { return raw * 0.009765625 * 121 / 120; }

// Green for `good`, otherwise red.
ColouredText GoodOrRed(std::string text, bool good) {
  return {std::move(text), good ? TextColour::kGreen : TextColour::kRed};
}

// The order of the tests is the priority. Without bit 0 the other bits are ignored, and the PUK
// bit is tested before the wrong-PIN bit, so 0x0D reports the PUK. Green is returned for the
// no-error case alone, and ViewOfStatus relies on that to know when to put in the number.
ColouredText SimText(uint8_t flags) {
  if (!(flags & 0x01)) return {UserText(OV_TEXT("Не установлена")), TextColour::kAmber};
  if (flags & 0x02) return {UserText(OV_TEXT("Невозможно ввести PIN код")), TextColour::kRed};
  if (flags & 0x08) return {UserText(OV_TEXT("Требуется PUK код")), TextColour::kRed};
  if (flags & 0x04) return {UserText(OV_TEXT("Неверный PIN код")), TextColour::kRed};
  return {"", TextColour::kGreen};  // the SIM number, filled in by the caller
}

// Both error bits win over the established bit: 0xA0 shows the GPRS error although 0x80 is set.
ColouredText TcpIpText(uint8_t flags) {
  if (flags & 0x20) return {UserText(OV_TEXT("Ошибка GPRS соединения")), TextColour::kRed};
  if (flags & 0x40) return {UserText(OV_TEXT("Ошибка TCP соединения")), TextColour::kRed};
  if (flags & 0x80) return {UserText(OV_TEXT("Установлено")), TextColour::kGreen};
  return {UserText(OV_TEXT("Не установлено")), TextColour::kAmber};
}

// The mask leaves 0..3, so the default branch stands for state 3.
ColouredText AntennaText(uint8_t state) {
  switch (state & 3) {
    case 0: return {UserText(OV_TEXT("ОК")), TextColour::kGreen};
    case 1: return {UserText(OV_TEXT("инициализируется")), TextColour::kRed};
    case 2: return {UserText(OV_TEXT("КЗ")), TextColour::kAmber};
    default: return {UserText(OV_TEXT("отсутствует")), TextColour::kRed};
  }
}

InputIcon InputIconFor(bool active, bool pulse) {
  if (pulse) return active ? InputIcon::kPulseOn : InputIcon::kPulseOff;
  return active ? InputIcon::kDiscreteOn : InputIcon::kDiscreteOff;
}

// The letter carries the sign, hence the absolute value: -37.5 as a longitude prints 37.50000 with
// the western suffix. Exactly zero takes the positive suffix.
std::string Coordinate(double degrees, const char* positive, const char* negative) {
  return Format("%0.5f %s", std::fabs(degrees), degrees >= 0 ? positive : negative);
}

// The navigation texts, shown only when the receiver delivered data.
void FillNavigation(const ControllerStatus& s, StatusView* view) {
  // 0 red (old data), 1 green (fresh 3D), 2 amber (fresh 2D).
  int navColour = s.navFresh ? 1 : 0;
  // The first letter of "cтарые" is a Latin c.
  view->freshness.text = UserText(s.navFresh ? OV_TEXT("свежие") : OV_TEXT("cтарые"));
  view->mode.text = s.nav3D ? "3D" : "2D";
  // Amber needs fresh data. An old 2D fix stays red, because age matters more than the fix type.
  if (!s.nav3D && navColour == 1) navColour = 2;
  const TextColour colour = navColour == 1 ? TextColour::kGreen : navColour == 2 ? TextColour::kAmber : TextColour::kRed;

  view->latitude.text = Coordinate(s.latitude, UserText(OV_TEXT("СШ")), UserText(OV_TEXT("ЮШ")));
  view->longitude.text = Coordinate(s.longitude, UserText(OV_TEXT("ВД")), UserText(OV_TEXT("ЗД")));
  view->speed.text = Format(UserText(OV_TEXT("%0.02f км/ч")), (s.speed + s.speedTenths / 10.0) / 1.853);
  view->course.text = Format(UserText(OV_TEXT("%i градусов")), int(s.course));
  view->altitude.text = Format(UserText(OV_TEXT("%i метров")), int(s.altitude));
  for (ColouredText* t : {&view->mode, &view->freshness, &view->latitude, &view->longitude, &view->altitude,
                          &view->speed, &view->course}) {
    t->colour = colour;
  }

  // Time and date are coloured by their source, not by freshness, so they can be green while the
  // position is red.
  const ControllerTime& t = s.navTime;
  const TextColour timeColour = s.timeFromGps ? TextColour::kGreen : TextColour::kRed;
  view->time = {Format("%02i:%02i:%02i", t.hour, t.minute, t.second), timeColour};
  view->date = {Format("%02i.%02i.%04i", t.day, t.month, t.year), timeColour};
  view->timeSource = {UserText(s.timeFromGps ? OV_TEXT("время GPS") : OV_TEXT("внутренний таймер")), timeColour};
  view->counter1 = Format("%i", int(s.counter1));
}

}  // namespace

InputConfig InputConfigFrom(const DeviceConfig& config) {
  const HwModeGroup hw = GetHwMode(config);
  InputConfig c;
  for (int k = 0; k < 5; ++k) c.inputModes[k] = hw.inputMode[k];
  for (int k = 0; k < 3; ++k) c.fuelSensor[k] = hw.fuelSensor[k];
  return c;
}

// k counts from 1 and must be 1..3, as it is used as an index without a check. Both formats take
// exactly one integer, which lets them share the call.
std::string AnalogueLabel(const InputConfig& config, int k) {
  return Format(UserText(config.fuelSensor[k - 1] ? OV_TEXT("ДУЖ №%i") : OV_TEXT("AN%i (0-2.5В)")), k);
}

LevelBar LevelBarFor(int k, uint8_t raw) {
  LevelBar bar;
  // Halving and doubling clears the lowest bit, so 100 and 101 draw the same bar. Integer division
  // rounds down: raw 128 gives 45 * 128 / 255 = 22 pixels and raw 255 gives 44.
  bar.width = kLevelBarWidth * (2 * (raw / 2)) / 255;
  // Runs from 127 at raw 0 to 254 at raw 255, so the bar brightens with the reading and the sum
  // fits a byte.
  const uint8_t part = uint8_t(raw / 2 + 127);
  bar.colour = k == 1 ? Rgb{part, 0, 0} : k == 2 ? Rgb{0, part, 0} : Rgb{0, 0, part};
  return bar;
}

// Each limit belongs to the step above it: 7.4 lights one red segment, 7.5 two amber, 7.65 three
// green and 7.8 all four. The tests must stay in ascending order, since the first match returns.
std::array<GaugeSegment, 4> BatteryGauge(double volts) {
  using G = GaugeSegment;
  if (volts < 7.35) return {G::kGrey, G::kGrey, G::kGrey, G::kGrey};
  if (volts < 7.5) return {G::kRed, G::kGrey, G::kGrey, G::kGrey};
  if (volts < 7.65) return {G::kAmber, G::kAmber, G::kGrey, G::kGrey};
  if (volts < 7.8) return {G::kGreen, G::kGreen, G::kGreen, G::kGrey};
  return {G::kGreen, G::kGreen, G::kGreen, G::kGreen};
}

// strtod stops at the first character that is not part of a number, so the unit after the voltage
// does no harm. It uses the same C locale decimal separator as the printf family, so it can read
// back what VoltsText wrote.
double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

TextColour BatteryTextColour(const std::string& text) {
  const double volts = LeadingNumber(text);
  return volts < 7.5 ? TextColour::kRed : volts < 7.65 ? TextColour::kAmber : TextColour::kGreen;
}

// The text is judged as rounded to two decimals: 8.896 V is shown as 8.90 and is therefore amber,
// not red.
TextColour ExternalTextColour(const std::string& text) {
  const double volts = LeadingNumber(text);
  return volts < 8.9 ? TextColour::kRed : volts < 10.5 ? TextColour::kAmber : TextColour::kGreen;
}

std::string VoltsText(double volts) { return Format(UserText(OV_TEXT("%0.02f В")), volts); }

StatusView ViewOfStatus(const ControllerStatus& s, const InputConfig& config) {
  // Starting from the no-link state gives a defined value to what is not set below, such as hangUp
  // and, without navigation data, the position texts.
  StatusView view = NoLinkView();
  view.navValid = s.navValid;
  view.outputs = uint8_t(s.outputs & 0x1F);

  const uint8_t raw[3] = {s.an1, s.an2, s.an3};
  const bool ok[3] = {s.an1Ok, s.an2Ok, s.an3Ok};
  for (int k = 0; k < 3; ++k) {
    // A fuel sensor shows the raw value with its state, a plain input the raw value with volts:
    // raw 128 is 1.25 * 121 / 120, shown as 1.26.
    view.analogue[k] = config.fuelSensor[k] ? Format("%i (%s)", raw[k], UserText(ok[k] ? OV_TEXT("Ок") : OV_TEXT("Ошибка")))
                                            : Format(UserText(OV_TEXT("%i (%0.2f В)")), raw[k], AnalogueVolts(raw[k]));
    view.levels[k] = LevelBarFor(k + 1, raw[k]);
  }
  view.charging = s.notCharging ? ColouredText{UserText(OV_TEXT("нет")), TextColour::kGreen}
                                 : ColouredText{UserText(OV_TEXT("да")), TextColour::kAmber};
  for (int k = 0; k < 5; ++k) view.inputs[k] = InputIconFor((s.inputs >> k) & 1, config.inputModes[k] != 0);
  // A break is tested first, so it hides the ignition state even when ignitionOn is set.
  view.ignition = s.ignitionBreak ? Indicator::kBroken : s.ignitionOn ? Indicator::kGreen : Indicator::kGrey;
  view.motion = s.motionSensor ? Indicator::kGreen : Indicator::kGrey;

  view.readPointer = Format("%i", int(s.readPointer));
  view.writePointer = Format("%i", int(s.writePointer));
  // The percentage is rounded down, so a few unread reports can still show as 0%.
  view.unreadCount = Format("%i (%i%%)", int(s.unreadCount), int(s.unreadCount) * 100 / kReportRingSize);

  switch (s.flashType) {
    case 0: view.flash = "---"; break;
    case 1: view.flash = "M25P80"; break;
    case 2: view.flash = "M25PE80"; break;
    // Needed because NoLinkView set an empty string, and that means "clear the text"; no value at
    // all means "leave it".
    default: view.flash.reset(); break;  // the text stays as it was
  }
  view.fram = s.framOk ? "OK" : "ERR";

  view.external.text = VoltsText(ExtPowerVolts(s.extPowerRaw));
  view.external.colour = ExternalTextColour(view.external.text);
  view.battery.text = VoltsText(BatteryVolts(s.batteryRaw));
  view.battery.colour = BatteryTextColour(view.battery.text);
  // The gauge uses the unrounded voltage while the text colour uses the rounded one: 7.496 V reads
  // 7.50 in amber beside a single red segment.
  view.gauge = BatteryGauge(BatteryVolts(s.batteryRaw));

  view.gpsPower = GoodOrRed(UserText(s.gpsPower ? OV_TEXT("включено") : OV_TEXT("выключено")), s.gpsPower);
  view.antenna = AntennaText(s.antennaState);
  view.gpsConfig = s.gpsConfigError == 0 ? ColouredText{UserText(OV_TEXT("ОК")), TextColour::kGreen}
                                         : ColouredText{Format(UserText(OV_TEXT("Ошибка (%X)")), unsigned(s.gpsConfigError)),
                                                        TextColour::kRed};
  view.gpsCounters.text = Format("%i/%i/%i", s.nmeaCount, s.ubxCount, s.gpsErrors);

  view.model = ModuleText(s.modelText);
  view.imei = ModuleText(s.imei);
  const std::string unknown = UserText(OV_TEXT("не определено"));
  view.signal = s.signalDbm == kSignalUnknown ? unknown : Format("-%d dBm", int(s.signalDbm));
  view.ber = s.berPercent == kBerUnknown ? unknown : Format("%.02f %%", double(s.berPercent));
  view.registration = GoodOrRed(
      UserText((s.gsmFlags & 0x10) ? OV_TEXT("Зарегистрирован") : OV_TEXT("Не зарегистрирован")), s.gsmFlags & 0x10);
  view.sim = SimText(s.gsmFlags);
  if (view.sim.colour == TextColour::kGreen) {
    view.sim.text = ModuleText(s.simNumber);
    // An installed card whose number is empty is reported as installed rather than left blank.
    if (view.sim.text.empty()) view.sim.text = UserText(OV_TEXT("Установлена"));
  }
  view.tcpip = TcpIpText(s.gsmFlags);

  if (s.navValid) FillNavigation(s, &view);
  return view;
}

StatusView NoLinkView() {
  StatusView view;
  // An empty text counts as 0 volts, so both voltage colours start out red, and a gauge at 0 is
  // all grey.
  view.external.colour = ExternalTextColour("");
  view.battery.colour = BatteryTextColour("");
  view.gauge = BatteryGauge(0);
  view.inputs.fill(InputIcon::kNoData);
  view.flash = "";
  return view;
}

StatsView ViewOfStats(const ControllerStats& s) {
  StatsView view;
  // The counter is halved to get minutes: 250 becomes 125, shown as 2 hours 5 minutes.
  const uint32_t minutes = s.operatingTime / 2;
  view.operatingTime = Format(UserText(OV_TEXT("%iч.%iм.")), int(minutes / 60), int(minutes % 60));
  view.powerUps = Format("%i/%i", s.powerUps, s.resets);
  view.simChanges = Format("%i", s.simChanges);
  view.smsIn = Format("%i/%i", s.smsIn, s.smsDecoded);
  view.smsOut = Format("%i", s.smsOut);
  // Whole units of 1024, rounded down, so traffic below 1024 shows as 0.
  view.gprs = Format("%i/%i", int(s.gprsIn / 1024), int(s.gprsOut / 1024));
  view.authErrors = Format("%i", s.authErrors);
  return view;
}

std::string DiagnosticsTitle(int controllerId, bool extendedMode) {
  return Format(UserText(OV_TEXT("Контроллер \"Орванта\", ID=%i. Диагностика.%s")), controllerId,
                extendedMode ? UserText(OV_TEXT(" Расширенный режим.")) : "");
}

}  // namespace orvanta::diagnostics
