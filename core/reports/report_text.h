#pragma once
// How every field of a report reads: the event names and the texts of the
// report list, the text export and the dispatch export, so the same report
// reads the same everywhere. Texts are UTF-8 unless a Windows-1251 form is
// asked for (files and the list's sort order use Windows-1251).
#include <cstdint>
#include <string>
#include <string_view>

#include "link/codec/report_point.h"

namespace orvanta {

enum class TextEncoding { kUtf8, kCp1251 };

// The event's name; the empty text for codes without one (30 included).
std::string_view EventName(int32_t event);

// "(+) 31.12.2025 23:30:00" ("(-)" when the time is not valid), after
// subtracting `offsetMinutes` from the stored time. A stored time that is no
// calendar date is shown as stored, without the offset.
std::string FormatReportTime(const ControllerTime& time, bool timeValid, int offsetMinutes);

// "2D (-)", "3D (-)", "2D (+)", "3D (+)" from the fix bits.
std::string_view FixText(uint32_t status);

// The fix text, a blank and the degrees with six decimals ("3D (+) 55.750000"),
// independent of the locale.
std::string FormatCoordinate(double degrees, uint32_t status);

// Five digits "0"/"1" for IN1..IN5 and for OUT1..OUT5.
std::string InputsText(uint32_t status);
std::string OutputsText(uint32_t status);

// "КЗ" (short circuit), "0" (not connected) or "1".
std::string_view AntennaText(uint32_t status, TextEncoding encoding = TextEncoding::kUtf8);
// "Разрыв" (broken line), "1" (on) or "0".
std::string_view IgnitionText(uint32_t status, TextEncoding encoding = TextEncoding::kUtf8);
// "10%", "40%", "70%", "100%".
std::string_view BatteryText(uint32_t status);

// A single status bit as 0 or 1.
inline int StatusBit(uint32_t status, uint32_t bit) { return (status & bit) ? 1 : 0; }

// Reports of this event are dropped when received: never listed, sorted or exported.
inline constexpr int32_t kDroppedEvent = 30;

}  // namespace orvanta
