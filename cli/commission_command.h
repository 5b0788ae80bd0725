#pragma once
// `commission`: a commissioning run on the controller of --port, a line per
// step, the certificate and the JSON export; `commission --history` lists
// the runs of a controller or a vehicle, `commission --run ID` writes the
// certificate of a run kept in the journal. Only in builds with the
// commissioning core (SQLite) and the certificate (Qt 6 Gui, qrcodegencpp).
#include <CLI/CLI.hpp>
#include <memory>

#include "session.h"

namespace orvanta::cli {

void AddCommissionCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link);

}  // namespace orvanta::cli
