#pragma once
// A configuration record with every byte set to one value: all-zero and
// all-one records show what a store sets and what it leaves alone.
#include <cstdint>
#include <cstring>

#include "config/devcfg.h"

namespace orvanta {

inline DeviceConfig Filled(uint8_t byte) {
  DeviceConfig cfg;
  std::memset(&cfg, byte, sizeof cfg);
  return cfg;
}

}  // namespace orvanta
