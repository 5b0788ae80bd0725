#pragma once
// What a run is asked to do, gathered by the front end before it starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/serial/serial_device.h"
#include "provisioning/id_range.h"
#include "provisioning/run_inputs.h"

namespace orvanta::provisioning {

struct RunSettings {
  FleetProfile profile;
  // IDs to give out; none: every unit keeps its own ID (or the journal's).
  std::optional<IdRange> ids;
  std::optional<FleetFirmware> firmware;
  // Windows-1251 bytes; empty: the controllers have no password.
  std::string password;
  std::optional<std::string> newPassword;
  // Steps 1-3 only, then what would be done; nothing that changes a
  // controller is sent and nothing is journalled.
  bool dryRun = false;
  // Units to do; 0: until stopped or no more ports come.
  int count = 0;
  // Failed firmware steps in a row without progress that end an update.
  int firmwareFailuresWithoutProgress = 8;
  // The line of each unit; null: the system's serial device. The benchmark
  // gives a paced one.
  std::function<std::unique_ptr<SerialDevice>()> makeDevice;
};

}  // namespace orvanta::provisioning
