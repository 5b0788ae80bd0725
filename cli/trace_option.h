#pragma once
// --trace FILE: every exchange of the command with the controller, one line
// of the exchange log each (exchange_log/exchange_text.h), written as it
// happens; "-" writes to stderr. A file is created (or emptied) for its owner
// alone, as an exchange log saved as text always is.
#include <CLI/CLI.hpp>

#include "session/controller_session.h"

namespace orvanta::cli {

// Adds the option to the program (every subcommand lets it through). The
// file is opened as the option is parsed: one that cannot be written is a
// usage error.
void AddTraceOption(CLI::App& app);

// Sends `session`'s exchanges to the trace, when there is one.
void TraceExchanges(ControllerSession& session);

}  // namespace orvanta::cli
