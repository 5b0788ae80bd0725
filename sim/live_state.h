#pragma once
// What the simulated controller's status reports when someone sets it from
// outside (the control channel, a test): the vehicle's ignition and inputs,
// the supply, the receiver, the GSM module, the sensors. Every field that
// is set replaces what the simulated track would show; unset fields follow
// the track as before.
#include <cstdint>
#include <optional>

namespace orvanta::sim {

enum class IgnitionLine { kOff, kOn, kBroken };
enum class FixKind { kNone, k2D, k3D };
enum class SimCard { kPresent, kAbsent, kPinError, kWrongPin, kPukNeeded };
enum class TcpState { kOff, kConnected, kGprsError, kTcpError };

struct LiveState {
  std::optional<IgnitionLine> ignition;
  std::optional<uint8_t> inputs;    // IN1..IN5 in bits 0-4
  uint32_t addedPulses = 0;         // IN1 pulses counted on top of the track's
  std::optional<bool> motion;
  std::optional<double> supplyVolts;
  std::optional<double> batteryVolts;
  std::optional<bool> charging;
  std::optional<FixKind> fix;
  std::optional<double> latitude, longitude;
  std::optional<uint8_t> antenna;   // 0 good, 1 initialising, 2 short, 3 absent
  std::optional<bool> receiverPower;
  std::optional<SimCard> sim;
  std::optional<bool> registered;
  std::optional<int> signalDbm;     // -113 .. -51; kNoSignal: not measured
  std::optional<TcpState> tcp;
  std::optional<bool> sensorOk[3];  // AN1..AN3 sensor answers (fault bit clear)
  std::optional<uint8_t> analogue[3];
  std::optional<uint8_t> flashType;  // 0 none, 1, 2
  std::optional<bool> framOk;
  // The controller is unplugged: it hears nothing and answers nothing.
  bool unplugged = false;

  static constexpr int kNoSignal = 0;
};

}  // namespace orvanta::sim
