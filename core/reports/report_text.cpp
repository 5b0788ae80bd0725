/*
 * Turns the fields and status bits of a report into the short texts that the report columns show
 * and in part sort by. Most functions pick a constant text by a bit field, so the order of each
 * table is tied to the bit values. AntennaText and IgnitionText can also return Windows-1251
 * bytes, which the column comparison asks for.
 */
#include "reports/report_text.h"

#include <cstdio>

#include "fileio/number_text.h"
#include "reports/report_calendar.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

// The position is the event code, so entries cannot be reordered; code 30 keeps an empty name to
// hold REQ at 31.
constexpr std::string_view kEventNames[32] = {
    "POWER_UP",  "POWER_DOWN", "GPS_ANT",  "SIM",           "GSM_REG",     "NAVI_ON",        "NAVI_OFF",
    "IGNITION",  "EXT_VCC",    "BATTERY",  "IN1",           "IN2",         "IN3",            "IN4",
    "IN5",       "AN1",        "AN2",      "AN3",           "DISTANCE",    "TIME",           "SPEED",
    "COURSE",    "COUNTER",    "CALL_IN_START", "CALL_IN_END", "CALL_OUT_START", "CALL_OUT_END",
    "MOVE_SENSOR", "RES1",     "RES2",     "",              "REQ",
};

// The lowest bit becomes the leftmost character: binary 00110 gives "01100".
std::string FiveBits(uint32_t bits) {
  std::string text(5, '0');
  for (int i = 0; i < 5; ++i) text[size_t(i)] = (bits >> i) & 1 ? '1' : '0';
  return text;
}

}  // namespace

std::string_view EventName(int32_t event) {
  return event >= 0 && event < 32 ? kEventNames[event] : std::string_view();
}

std::string FormatReportTime(const ControllerTime& time, bool timeValid, int offsetMinutes) {
  // The offset is subtracted, so -180 shows 22:30 as 01:30 of the next day. When ShiftTime yields
  // nothing, the stored fields are printed unshifted. Widening before the negation keeps the
  // smallest int from overflowing.
  const ControllerTime shown = ShiftTime(time, -int64_t(offsetMinutes)).value_or(time);
  char text[48];
  std::snprintf(text, sizeof text, "%s %02i.%02i.%04i %02i:%02i:%02i", timeValid ? "(+)" : "(-)", shown.day,
                shown.month, shown.year, shown.hour, shown.minute, shown.second);
  return text;
}

std::string_view FixText(uint32_t status) {
  static constexpr std::string_view kTexts[4] = {"2D (-)", "3D (-)", "2D (+)", "3D (+)"};
  // Bit 19 chooses 2D or 3D and bit 20 the sign, so a field value of 2 gives "2D (+)".
  return kTexts[(status >> 19) & 3];
}

std::string FormatCoordinate(double degrees, uint32_t status) {
  return std::string(FixText(status)) + " " + FixedDecimal(degrees, 6);
}

std::string InputsText(uint32_t status) { return FiveBits(status); }
std::string OutputsText(uint32_t status) { return FiveBits(status >> 5); }

std::string_view AntennaText(uint32_t status, TextEncoding encoding) {
  // A short circuit is tested first and hides the open bit. The escaped bytes are the same word in
  // Windows-1251.
  if (status & kStatusGpsAntShort) return encoding == TextEncoding::kUtf8 ? OV_TEXT("КЗ") : "\xCA\xC7";
  return (status & kStatusGpsAntOpen) ? "0" : "1";
}

std::string_view IgnitionText(uint32_t status, TextEncoding encoding) {
  // The break bit outranks the ignition bit, which is read only when no break is reported.
  if (status & kStatusIgnitionBreak)
    return encoding == TextEncoding::kUtf8 ? OV_TEXT("Разрыв") : "\xD0\xE0\xE7\xF0\xFB\xE2";
  return (status & kStatusIgnition) ? "1" : "0";
}

std::string_view BatteryText(uint32_t status) {
  static constexpr std::string_view kTexts[4] = {"10%", "40%", "70%", "100%"};
  // The masked and shifted field must stay within 0..3, the size of the table: 0 gives 10% and 3
  // gives 100%.
  return kTexts[(status & kStatusBatteryMask) >> kStatusBatteryShift];
}

}  // namespace orvanta
