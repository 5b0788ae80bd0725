#pragma once
// The status and statistics records as JSON (formatted by the core, so the
// command line and the diagnostics window write the same), and the plain
// "name: value" form.
#include <nlohmann/json.hpp>
#include <string>

#include "diagnostics/status_json.h"

namespace orvanta::cli {

using orvanta::diagnostics::StatsJson;
using orvanta::diagnostics::StatusJson;
// "name: value" lines of a flat JSON object, for the plain text output.
std::string PlainText(const nlohmann::ordered_json& object);

}  // namespace orvanta::cli
