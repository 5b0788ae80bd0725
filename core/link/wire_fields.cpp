/*
 * Converts coordinates between the link's packed word and signed degrees.
 */
#include "link/wire_fields.h"

#include <cmath>

namespace orvanta {

double CoordinateToDegrees(uint32_t word) {
  const uint32_t v = word & 0x7FFFFFFFu;
  // Minutes x 100000 divided by 6000000 are degrees: 554500000 gives 55 + 4500000 / 6000000 =
  // 55.75.
  const double degrees = double(v / 10000000u) + double(v % 10000000u) / 6000000.0;
  return (word & 0x80000000u) ? -degrees : degrees;
}

uint32_t DegreesToCoordinate(double degrees) {
  const bool negative = degrees < 0;
  double magnitude = std::fabs(degrees);
  if (!(magnitude <= 180.0)) magnitude = 180.0;  // also catches NaN
  uint32_t whole = uint32_t(magnitude);
  uint32_t minutes = uint32_t(std::lround((magnitude - whole) * 6000000.0));
  // 55.99999999 rounds to 6000000 minute units; the carry makes it 560000000 rather than an
  // invalid 60 minutes.
  if (minutes >= 6000000u) {  // rounding reached the next whole degree
    ++whole;
    minutes = 0;
  }
  return (whole * 10000000u + minutes) | (negative ? 0x80000000u : 0u);
}

}  // namespace orvanta
