#include <cctype>

#include "link/serial/serial_device.h"

namespace orvanta {

int ComPortNumber(const std::string& portName) {
  // Four to six characters leave one to three digits, so n cannot overflow; "COM255" gives 255,
  // "COM0" and "COM256" give 0.
  if (portName.size() < 4 || portName.size() > 6) return 0;
  for (size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(portName[i])) != "COM"[i]) return 0;
  int n = 0;
  for (size_t i = 3; i < portName.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(portName[i]))) return 0;
    n = n * 10 + (portName[i] - '0');
  }
  return n >= 1 && n <= 255 ? n : 0;
}

}  // namespace orvanta
