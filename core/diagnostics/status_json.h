#pragma once
// The status and statistics records as JSON, every field by name: what
// `orvanta-cli status --json` / `stats --json` print and what the
// diagnostics window saves for support, so both read the same.
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "diagnostics/status.h"

namespace orvanta::diagnostics {

nlohmann::ordered_json StatusJson(const ControllerStatus& status);
nlohmann::ordered_json StatsJson(const ControllerStats& stats);

// Local time with its offset from UTC: "2024-05-01T08:00:00+03:00".
std::string IsoLocalTime(std::time_t when);

// A saved diagnostics snapshot: when it was taken, which controller, its
// status and statistics (null when none has been read).
nlohmann::ordered_json DiagnosticsSnapshotJson(const std::string& savedAt, int controllerId,
                                               const std::optional<ControllerStatus>& status,
                                               const std::optional<ControllerStats>& stats);
// "diagnostics-ID4-20240501-080000.json" for a local time.
std::string DiagnosticsFileName(int controllerId, std::time_t when);

}  // namespace orvanta::diagnostics
