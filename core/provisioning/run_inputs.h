#pragma once
// What a run installs on every unit, read and checked once before the first
// unit: the fleet profile and, when one is given, the firmware file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/page_ranges.h"
#include "firmware/firmware_view.h"

namespace orvanta::provisioning {

struct FleetProfile {
  DeviceConfig config{};
  std::string name;      // the file's name without its extension and the spaces around it (UTF-8)
  std::string checksum;  // MD5 of the file, 32 hexadecimal digits
};

struct FleetFirmware {
  std::vector<uint8_t> image;        // the file as loaded
  std::array<uint8_t, 4> version{};  // its four version numbers
  int kind = 0;
  std::string versionText;  // "m07.12 p03.05"
  FirmwareFileFacts facts;  // what the firmware window decides on
};

// The profile file at `path`, fit to be written to every unit; none with the
// reason (user's terms) when it is no readable profile, its name is blank,
// or it holds values the configuration pages cannot hold: a batch must not
// spread a broken profile. Those values go to `outOfRange` when given (the
// reason lists them too, by field name).
std::optional<FleetProfile> LoadFleetProfile(const std::filesystem::path& path, std::string* reason,
                                             std::vector<FieldOutOfRange>* outOfRange = nullptr);

// The firmware file at `path`, checked as the firmware window checks it;
// none with the reason when it cannot be read or is damaged.
std::optional<FleetFirmware> LoadFleetFirmware(const std::filesystem::path& path, std::string* reason);

}  // namespace orvanta::provisioning
