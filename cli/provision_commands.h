#pragma once
// The production line on the command line: `provision` sets up one
// controller after another, `journal` lists or exports what each one got.
// Only in builds with the provisioning library (SQLite).
#include <CLI/CLI.hpp>

namespace orvanta::cli {

void AddProvisionCommand(CLI::App& app);
void AddJournalCommand(CLI::App& app);

}  // namespace orvanta::cli
