// Which inputs the calibration window offers as fuel-level sensors, taken
// from the configuration record the controller sent: only the three sensor
// bits of the hardware-mode word count, whatever else the record holds.
#include "calibration/fuel_sensors.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orvanta;

namespace {

using orvanta::FuelSensors;

DeviceConfig Record(uint32_t hwMode, uint8_t otherBytes) {
  DeviceConfig config;
  std::memset(&config, otherBytes, sizeof config);
  config.Hw_Mode = hwMode;
  return config;
}

TEST(FuelSensors, FollowTheSensorBitsOfTheHardwareMode) {
  const struct {
    uint32_t hwMode;
    FuelSensors sensors;
  } cases[] = {
      {0x00000000u, {false, false, false}},
      {1u << 14, {true, false, false}},
      {1u << 15, {false, true, false}},
      {1u << 16, {false, false, true}},
      {(1u << 14) | (1u << 16), {true, false, true}},
      {0x7u << 14, {true, true, true}},
      {0xFFFFFFFFu, {true, true, true}},
      {~(0x7u << 14), {false, false, false}},  // every other bit: inputs, charging, receiver...
      {(1u << 13) | (1u << 17), {false, false, false}},  // the neighbouring bits
  };
  for (const auto& c : cases) {
    for (uint8_t other : {uint8_t(0x00), uint8_t(0xFF)}) {
      EXPECT_EQ(orvanta::FuelSensorsOf(Record(c.hwMode, other)), c.sensors)
          << std::hex << c.hwMode << " with the other bytes " << int(other);
    }
  }
}

}  // namespace
