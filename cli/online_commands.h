#pragma once
// The commands that talk to a controller on a serial port.
#include <CLI/CLI.hpp>
#include <memory>

#include "session.h"

namespace orvanta::cli {

// Adds --port and --password to `app` and the online subcommands; returns
// where those options are parsed to, for other commands that reach a
// controller.
std::shared_ptr<LinkOptions> AddOnlineCommands(CLI::App& app);

}  // namespace orvanta::cli
