#pragma once
// Every field of a configuration record as JSON and as "key: value" lines
// (formatted by the core, so show-config and the support bundle agree).
#include "config/config_json.h"

namespace orvanta::cli {

using orvanta::config::ConfigToJson;
using orvanta::config::JsonToLines;

}  // namespace orvanta::cli
