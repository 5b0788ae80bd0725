#pragma once
// The commands that talk to a controller on a serial port.
#include <CLI/CLI.hpp>

namespace orvanta::cli {

// Adds --port and --password to `app` and the online subcommands.
void AddOnlineCommands(CLI::App& app);

}  // namespace orvanta::cli
