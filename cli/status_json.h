#pragma once
// The status and statistics records as JSON, every field by name.
#include <nlohmann/json.hpp>

#include "diagnostics/status.h"

namespace orvanta::cli {

nlohmann::ordered_json StatusJson(const OVDRV_Status_t& status);
nlohmann::ordered_json StatsJson(const OVDRV_Stats_t& stats);
// "name: value" lines of a flat JSON object, for the plain text output.
std::string PlainText(const nlohmann::ordered_json& object);

}  // namespace orvanta::cli
