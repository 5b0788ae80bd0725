#pragma once
// The default configuration. The internet service access data and the SIM PIN
// are settings of the program; the built-in values below apply unless a caller
// passes others.
#include <string>

#include "config/devcfg.h"

namespace orvanta {

struct ConfigDefaults {
  std::string apn = "internet";   // Windows-1251, 1-32 bytes
  std::string login = "internet"; // 1-20 bytes
  std::string password = "internet"; // 1-20 bytes
  std::string simPin = "0000";    // up to 8 digits
};

// Sets the fields the defaults cover and leaves every other field as it is.
// False, with the record unchanged, when a value of `defaults` does not fit
// its field.
bool SetDefaults(DeviceConfig* cfg, const ConfigDefaults& defaults = {});

}  // namespace orvanta
