#pragma once
// The commands that need no controller: they read the program's files.
#include <CLI/CLI.hpp>

namespace orvanta::cli {

void AddShowConfigCommand(CLI::App& app);
void AddProfilesCommand(CLI::App& app);
void AddCalibrationCommand(CLI::App& app);

}  // namespace orvanta::cli
