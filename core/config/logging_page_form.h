#pragma once
// What the "Регистратор" page shows of a record and how it goes back. Every
// edit of the page is a plain edit read from its leading digits; speeds are
// shown in km/h and kept in knots.
#include <array>
#include <cstdint>
#include <string>

#include "config/devcfg.h"
#include "config/field_groups.h"

namespace orvanta {

// km/h shown for a speed in knots, and knots stored for a typed km/h value
// (factor 1.853, both rounded, low 8 bits kept).
int KnotsToShownKmh(uint8_t knots);
uint8_t ShownKmhToKnots(int kmh);

// The zero-speed threshold every store writes (knots).
inline constexpr uint8_t kStoredZeroSpeed = 2;

struct LoggingPageForm {
  bool speedOn = false, courseOn = false, distanceOn = false, maxPeriodOn = false, minPeriodOn = false;
  std::string speedText, courseText, distanceText, maxPeriodText, minPeriodText, zeroSpeedText;
  std::array<bool, 3> anOn{};
  std::array<int, 3> anKind{};  // 0 "порог", 1 "изменение"
  std::array<std::string, 3> anValueText;
  bool counterOn = false;
  std::string counterText;
  InputEdges edges{};
  friend bool operator==(const LoggingPageForm&, const LoggingPageForm&) = default;
};

LoggingPageForm LoadLoggingPage(const DeviceConfig& cfg);

// Always succeeds. Values are stored whether or not their box is checked,
// except the minimum period (0 while its box is cleared); the zero speed is
// always written as kStoredZeroSpeed.
void StoreLoggingPage(const LoggingPageForm& form, DeviceConfig* cfg);

}  // namespace orvanta
