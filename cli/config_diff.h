#pragma once
// Comparing two configurations before a write: two profile files, or the
// controller's configuration against a profile.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/config_fields.h"
#include "config/difference_lines.h"
#include "session.h"

namespace orvanta::cli {

void AddDiffConfigCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link);

}  // namespace orvanta::cli
