#pragma once
// Which analogue inputs of the controller work as fuel-level sensors
// ("ДУЖ №1".."ДУЖ №3" in place of AN1..AN3): the sensors the calibration
// window offers for a live reading.
#include <array>

#include "config/devcfg.h"

namespace orvanta {

// Sensor 0..2 (AN1..AN3): true when the input is a fuel-level sensor.
using FuelSensors = std::array<bool, 3>;

// From the configuration record the controller sent.
FuelSensors FuelSensorsOf(const DeviceConfig& config);

}  // namespace orvanta
