/*
 * Maps a column number to its title, its cell text and its sort key, and orders reports by that
 * key. The title table and the switches in ReportCellText and CompareReports share one numbering,
 * so a column added or moved must change in all of them, together with kReportColumnCount and
 * kUnsortedColumn. Sorting reads the report's stored fields and not the displayed cell, so neither
 * the display offset nor the user's language affects the order. InsertPosition and SortedOrder
 * both reach CompareReports through ReportOrder and treat a column without a key as a case of its
 * own.
 */
#include "reports/report_columns.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "reports/report_text.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

// Russian: the text export writes them into its file as they are.
constexpr std::string_view kTitles[kReportColumnCount] = {
    OV_TEXT("Время"),           OV_TEXT("Событие"),     OV_TEXT("Широта"),          OV_TEXT("Долгота"),
    OV_TEXT("Курс"),            OV_TEXT("Высота"),      OV_TEXT("Скорость"),        "IN1...IN5",
    "AN1",                      "AN2",                  "AN3",                      OV_TEXT("Счетчик IN1"),
    "OUT1...OUT5",              "SIM",                  OV_TEXT("GPS антенна"),     OV_TEXT("Внешнее питание"),
    OV_TEXT("Зажигание"),       OV_TEXT("Регистрация GSM"), OV_TEXT("Аккумулятор"), OV_TEXT("Движение"),
};

// Needs only operator<, so it serves numbers, bools and the tuples of column 0 alike.
template <class T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Degrees compare as numbers; a NaN (never decoded, but possible in a
// hand-made record) sorts after every number so the order stays strict.
int CompareDegrees(double a, double b) {
  // With a NaN present the flags themselves are compared: false sorts before true, and two NaNs
  // are equal. A plain < would call a NaN equal to every number, which breaks the ordering the
  // sort relies on.
  const bool aNan = std::isnan(a), bNan = std::isnan(b);
  if (aNan || bNan) return Compare(aNan, bNan);
  return Compare(a, b);
}

// Reduces the result of compare, of which only the sign is specified, to the -1, 0 or 1 that
// CompareReports promises.
int CompareTexts(std::string_view a, std::string_view b) {
  const int c = a.compare(b);  // char_traits<char> compares as unsigned bytes
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The five digit texts of IN1..IN5 (or OUT1..OUT5) compare like the bits
// read from IN1 on as a binary number.
uint32_t DigitTextKey(uint32_t fiveBits) {
  // IN1 is the lowest status bit but the leftmost digit, so the bits are reversed: IN1 alone gives
  // 10000 = 16 and IN2 to IN5 together give 01111 = 15, the same order as their texts. Bits above
  // the fifth are ignored, so callers may pass the whole status word.
  uint32_t key = 0;
  for (int i = 0; i < 5; ++i) key = (key << 1) | ((fiveBits >> i) & 1);
  return key;
}

}  // namespace

std::string_view ReportColumnFileTitle(int column) {
  return column >= 0 && column < kReportColumnCount ? kTitles[column] : std::string_view();
}

std::string_view ReportColumnTitle(int column) { return text::UserText(ReportColumnFileTitle(column)); }

std::string ReportCellText(const ReportPoint& r, int column, int offsetMinutes) {
  const uint32_t s = r.status;
  switch (column) {
    // The masked status converts to bool, so any nonzero result marks the time as valid.
    case 0: return FormatReportTime(r.time, s & kStatusTimeValid, offsetMinutes);
    case 1: return std::string(EventName(r.event));
    case 2: return FormatCoordinate(r.latitude, s);
    case 3: return FormatCoordinate(r.longitude, s);
    case 4: return std::to_string(r.course);
    case 5: return std::to_string(r.altitude);
    case 6: return std::to_string(r.speed);
    case 7: return InputsText(s);
    case 8: return std::to_string(r.an1);
    case 9: return std::to_string(r.an2);
    case 10: return std::to_string(r.an3);
    case 11: return std::to_string(r.counter1);
    case 12: return OutputsText(s);
    case 13: return std::to_string(StatusBit(s, kStatusSimFault));
    // The text goes through the translation here because AntennaText returns the Russian word;
    // CompareReports leaves this step out.
    case 14: return std::string(text::UserText(AntennaText(s)));
    case 15: return std::to_string(StatusBit(s, kStatusExtPower));
    case 16: return std::string(text::UserText(IgnitionText(s)));
    case 17: return std::to_string(StatusBit(s, kStatusGsmRegistered));
    case 18: return std::string(BatteryText(s));
    case 19: return std::to_string(StatusBit(s, kStatusMoving));
    default: return {};
  }
}

bool HasSortKey(int column) { return column >= 0 && column < kReportColumnCount && column != kUnsortedColumn; }

int CompareReports(const ReportPoint& a, const ReportPoint& b, int column) {
  const uint32_t sa = a.status, sb = b.status;
  switch (column) {
    case 0:
      // Compares field by field from the year down without a calendar check, so impossible times
      // still get a fixed place. The valid flag plays no part.
      return Compare(std::tie(a.time.year, a.time.month, a.time.day, a.time.hour, a.time.minute, a.time.second),
                     std::tie(b.time.year, b.time.month, b.time.day, b.time.hour, b.time.minute, b.time.second));
    // Events sort by name and not by number: IN1 (10) comes before POWER_UP (0). Codes without a
    // name compare as empty texts, equal to each other and before every named event.
    case 1: return CompareTexts(EventName(a.event), EventName(b.event));
    case 2: return CompareDegrees(a.latitude, b.latitude);
    case 3: return CompareDegrees(a.longitude, b.longitude);
    case 4: return Compare(a.course, b.course);
    case 5: return Compare(a.altitude, b.altitude);
    case 6: return Compare(a.speed, b.speed);
    case 7: return Compare(DigitTextKey(sa), DigitTextKey(sb));
    case 8: return Compare(a.an1, b.an1);
    case 9: return Compare(a.an2, b.an2);
    case 10: return Compare(a.an3, b.an3);
    // The cast makes a counter with its top bit set sort above the smaller counts instead of below
    // zero.
    case 11: return Compare(uint32_t(a.counter1), uint32_t(b.counter1));
    // OUT1 to OUT5 follow the inputs from bit 5 on; the shift brings them to where DigitTextKey
    // reads.
    case 12: return Compare(DigitTextKey(sa >> 5), DigitTextKey(sb >> 5));
    case 13: return Compare(StatusBit(sa, kStatusSimFault), StatusBit(sb, kStatusSimFault));
    case 14:
      // The digits have lower byte values than the Cyrillic letters, so ascending order is 0, 1,
      // then the short-circuit text.
      return CompareTexts(AntennaText(sa, TextEncoding::kCp1251), AntennaText(sb, TextEncoding::kCp1251));
    case 15: return Compare(StatusBit(sa, kStatusExtPower), StatusBit(sb, kStatusExtPower));
    case 16:
      return CompareTexts(IgnitionText(sa, TextEncoding::kCp1251), IgnitionText(sb, TextEncoding::kCp1251));
    case 17:
      return Compare(StatusBit(sa, kStatusGsmRegistered), StatusBit(sb, kStatusGsmRegistered));
    // The character % is below the digit 0, so ascending order is 10%, 100%, 40%, 70% and not the
    // order of charge.
    case 18: return CompareTexts(BatteryText(sa), BatteryText(sb));
    default: return 0;
  }
}

size_t InsertPosition(std::span<const ReportPoint> sorted, const ReportPoint& report, const ReportOrder& order) {
  // Without a key every report compares equal and lower_bound would return the front, so the end
  // is chosen explicitly.
  if (!HasSortKey(order.column)) return sorted.size();
  // The rows must already be sorted by this same order. Speeds 10, 20, 20, 30 with a new 20 give
  // position 1, ahead of its equals.
  return size_t(std::lower_bound(sorted.begin(), sorted.end(), report, order) - sorted.begin());
}

std::vector<size_t> SortedOrder(std::span<const ReportPoint> reports, const ReportOrder& order) {
  std::vector<size_t> permutation(reports.size());
  // Sorting starts from the identity and moves only indexes, so the reports stay in place: speeds
  // 30, 10, 20 ascending give 1, 2, 0.
  std::iota(permutation.begin(), permutation.end(), size_t(0));
  if (HasSortKey(order.column))
    std::stable_sort(permutation.begin(), permutation.end(),
                     [&](size_t a, size_t b) { return order(reports[a], reports[b]); });
  return permutation;
}

}  // namespace orvanta
