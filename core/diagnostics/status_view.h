#pragma once
// What the diagnostics window shows for a status or statistics record: every
// value text with its colour, the input icons, the indicator circles, the
// analogue level bars and the battery gauge. Plain values (texts in UTF-8),
// so the window only paints them and the rules are tested without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/devcfg.h"
#include "diagnostics/status.h"
#include "text/user_language.h"

namespace orvanta::diagnostics {

// Text colours of the value texts. kDefault is the window's text colour.
enum class TextColour { kDefault, kGreen, kRed, kAmber };

// RGB of the window's state colours.
struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kGreenRgb{0, 160, 0};
inline constexpr Rgb kRedRgb{220, 0, 0};
inline constexpr Rgb kAmberRgb{180, 120, 40};
inline constexpr Rgb kGreyRgb{150, 150, 150};
inline constexpr Rgb kLightGreyRgb{220, 220, 220};

struct ColouredText {
  std::string text;
  TextColour colour = TextColour::kDefault;
  friend bool operator==(const ColouredText&, const ColouredText&) = default;
};

// The input icons: no data; discrete input on / off; pulse input on / off.
enum class InputIcon { kNoData, kDiscreteOn, kDiscreteOff, kPulseOn, kPulseOff };
// The indicator circles: grey, green, or light grey with a red cross (break).
enum class Indicator { kGrey, kGreen, kBroken };
// One battery gauge segment.
enum class GaugeSegment { kGrey, kRed, kAmber, kGreen };

// The inputs part of the controller's configuration the window needs.
struct InputConfig {
  std::array<uint8_t, 5> inputModes{};  // IN1..IN5: 0 discrete, other pulse
  std::array<bool, 3> fuelSensor{};     // ДУЖ1..ДУЖ3 in place of AN1..AN3
  friend bool operator==(const InputConfig&, const InputConfig&) = default;
};
InputConfig InputConfigFrom(const DeviceConfig& config);

// "ДУЖ №k" with the fuel sensor k on, else "ANk (0-2.5В)"; k = 1..3.
std::string AnalogueLabel(const InputConfig& config, int k);

// One analogue level bar: `width` of `kLevelBarWidth` pixels filled in `colour`.
inline constexpr int kLevelBarWidth = 45;
inline constexpr int kLevelBarHeight = 12;
struct LevelBar {
  int width = 0;
  Rgb colour{0, 0, 0};
  friend bool operator==(const LevelBar&, const LevelBar&) = default;
};
// AN1 in red, AN2 in green, AN3 in blue (k = 1..3); raw 0..255.
LevelBar LevelBarFor(int k, uint8_t raw);

// The four gauge segments for a battery voltage.
std::array<GaugeSegment, 4> BatteryGauge(double volts);
// Colours of the voltage texts, decided from the number the text shows (an
// empty text counts as 0).
TextColour BatteryTextColour(const std::string& text);
TextColour ExternalTextColour(const std::string& text);
// "%0.02f В".
std::string VoltsText(double volts);
// The number a text begins with, 0 when it begins with none.
double LeadingNumber(const std::string& text);

// Everything a status shows. `flash` is empty when the memory type code (3)
// leaves the text as it was.
struct StatusView {
  // Power.
  ColouredText external, battery, charging;
  std::array<GaugeSegment, 4> gauge{};
  // Time and date, navigation: empty when the receiver delivered no data.
  ColouredText timeSource, time, date;
  ColouredText mode, freshness, latitude, longitude, altitude, speed, course;
  std::string counter1;
  // Report pointers.
  std::string readPointer, writePointer, unreadCount;
  // GPS receiver.
  ColouredText gpsPower, gpsConfig, gpsCounters, antenna;
  // GSM terminal.
  std::string model, imei, signal, ber;
  ColouredText sim, registration, tcpip;
  // Inputs.
  std::array<InputIcon, 5> inputs{};
  std::array<std::string, 3> analogue;
  std::array<LevelBar, 3> levels{};
  Indicator motion = Indicator::kGrey, ignition = Indicator::kGrey, hangUp = Indicator::kGrey;
  // Memory test.
  std::optional<std::string> flash;
  std::string fram;
  // False when the receiver delivered no data: the window falls back to the
  // no-link state after showing the rest.
  bool navValid = false;
  // Outputs OUT1..OUT5 as the controller reports them.
  uint8_t outputs = 0;
};

StatusView ViewOfStatus(const ControllerStatus& status, const InputConfig& config);
// The no-link state: every text empty, icons without data, bars and gauge
// empty, circles grey.
StatusView NoLinkView();

// The statistics texts, in the window's order: operating time, switch-ons and
// resets, SIM changes, incoming SMS, outgoing SMS, GPRS traffic, authorization
// errors.
struct StatsView {
  std::string operatingTime, powerUps, simChanges, smsIn, smsOut, gprs, authErrors;
  friend bool operator==(const StatsView&, const StatsView&) = default;
};
StatsView ViewOfStats(const ControllerStats& stats);

// The window's title: "Контроллер "Орванта", ID=%i. Диагностика." with
// " Расширенный режим." in extended mode; the no-link title.
std::string DiagnosticsTitle(int controllerId, bool extendedMode);
inline constexpr const char* kNoLinkTitle = OV_TEXT("Нет связи с контроллером.");

}  // namespace orvanta::diagnostics
