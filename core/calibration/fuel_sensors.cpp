/*
 * Copies the three fuel-sensor flags decoded by GetHwMode into an array indexed by sensor.
 */
#include "calibration/fuel_sensors.h"

#include "config/field_groups.h"

namespace orvanta {

FuelSensors FuelSensorsOf(const DeviceConfig& config) {
  const HwModeGroup hw = GetHwMode(config);
  return {hw.fuelSensor[0], hw.fuelSensor[1], hw.fuelSensor[2]};
}

}  // namespace orvanta
