#pragma once
// The check of the serial ports: needs no controller.
#include <CLI/CLI.hpp>

namespace orvanta::cli {

void AddDoctorCommand(CLI::App& app);

}  // namespace orvanta::cli
