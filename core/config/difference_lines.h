#pragma once
// Configuration differences as text for a terminal or a log: one
// "name: first -> second" line each.
#include <string>
#include <vector>

#include "config/config_fields.h"

namespace orvanta {

// A value that would break its line or steer the terminal is shown as a
// JSON string.
std::string DifferenceLines(const std::vector<ConfigDifference>& differences);

}  // namespace orvanta
