#pragma once
// Comparing two configurations before a write: two profile files, or the
// controller's configuration against a profile.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "session.h"

namespace orvanta::cli {

// "name: first -> second" lines; a value that would break its line or steer
// the terminal is shown as a JSON string.
std::string DifferenceLines(const std::vector<OVDRV_ConfigDifference_t>& differences);

void AddDiffConfigCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link);

}  // namespace orvanta::cli
