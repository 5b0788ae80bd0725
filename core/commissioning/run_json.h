#pragma once
// A run as JSON for a dispatch system: the run's identifier and times, the
// controller, the vehicle, and every step with its state, its reason in
// Russian and English and its values under their keys.
//
//   {"format": "orvanta-commissioning", "version": 1, "run_id": "...",
//    "started": "...", "finished": "...", "result": "passed",
//    "controller": {"imei": "...", "id": 4, "firmware": "...", ...},
//    "vehicle": {"plate": "...", "vin": "...", ...},
//    "steps": [{"step": "power", "state": "passed", "detail": {"ru": "", "en": ""},
//               "skip_reason": "", "started": "...", "ended": "...", "attempts": 1,
//               "values": {"supply_v": "13.84", ...}}, ...]}
#include <string>

#include "commissioning/record.h"

namespace orvanta::commissioning {

std::string RunJson(const RunRecord& run);

}  // namespace orvanta::commissioning
