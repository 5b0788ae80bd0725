/*
 * Writes each difference as one line, passing both values through Shown; an empty list gives an
 * empty string.
 */
#include "config/difference_lines.h"

#include <nlohmann/json.hpp>

namespace orvanta {
namespace {

std::string Shown(const std::string& value) {
  // Unsigned, so UTF-8 bytes are not mistaken for control characters.
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7F) return nlohmann::json(value).dump();
  return value;
}

}  // namespace

std::string DifferenceLines(const std::vector<ConfigDifference>& differences) {
  std::string lines;
  for (const auto& d : differences) lines += d.name + ": " + Shown(d.first) + " -> " + Shown(d.second) + "\n";
  return lines;
}

}  // namespace orvanta
