#pragma once
// What a support bundle holds, as gathered: what the program knows of
// itself and this machine, and what the controller told, when it could be
// reached.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "diagnostics/status.h"
#include "doctor/finding.h"
#include "exchange_log/exchange_entry.h"
#include "link/codec/report_point.h"

namespace orvanta {

// What the controller answered; each record is missing when its exchange
// failed.
struct ControllerFacts {
  std::string port;
  int controllerId = 0;
  uint8_t version[4] = {};
  std::string identityLine;  // as `orvanta-cli identify` prints it
  std::optional<ControllerStatus> status;
  std::optional<ControllerStats> stats;
  std::optional<DeviceConfig> config;
  std::optional<std::vector<ReportPoint>> reports;  // the last ones, oldest first
};

struct SupportData {
  std::string program;  // the program's version text (VersionText)
  std::string system;   // platform::SystemDescription()
  std::time_t createdAt = 0;
  std::vector<doctor::Finding> portCheck;
  std::vector<ExchangeEntry> exchanges;
  std::optional<ControllerFacts> controller;  // none: no controller answered
  // What is missing and why, one sentence each, in the user's language (as
  // the program tells the user).
  std::vector<std::string> notes;
};

}  // namespace orvanta
