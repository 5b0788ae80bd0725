/*
 * Turns one text line into a change of the controller's LiveState. The line is split into words,
 * and the first word picks a branch that checks its arguments and sets the matching field. An
 * optional field left unset keeps the simulated track's value when the status is built, so each
 * command overrides just its own part. The report command differs: it stores a report at once and
 * leaves the live state alone.
 */
#include "sim/control_commands.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "sim/controller.h"

namespace orvanta::sim {

const char* const kControlHelp =
    "Control channel commands, one a line:\n"
    "  ignition on|off|broken        input N on|off (N 1-5)   pulses COUNT (IN1)\n"
    "  motion on|off                 supply VOLTS             battery VOLTS\n"
    "  charging on|off               fix none|2d|3d [LAT LON] antenna ok|init|short|absent\n"
    "  receiver on|off               sim present|absent|pin-error|wrong-pin|puk\n"
    "  registered on|off             signal DBM|none          gprs off|connected|gprs-error|tcp-error\n"
    "  sensor N ok|fault (N 1-3)     fuel N READING (0-255)   flash none|m25p80|m25pe80\n"
    "  fram ok|error                 report (store one now)   unplug | plug\n"
    "  reset (everything back to the simulated track)";

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// strtod stops at the first character it cannot use, so the whole text counts as a number only
// when it stopped at the end: "12.5" passes, "12V" does not.
bool Number(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// The order of the tests matters: from_chars leaves the value untouched on failure or overflow, so
// the range is looked at only after a good parse. "5x" fails because the parse ends early, "+5"
// because from_chars takes no plus sign.
bool Integer(const std::string& text, long min, long max, long* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && *value >= min && *value <= max;
}

std::optional<bool> OnOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ApplyControlCommand(const std::string& line, Controller& controller) {
  const std::vector<std::string> w = Words(line);
  if (w.empty() || w[0].starts_with("#")) return std::nullopt;
  LiveState& live = controller.Live();
  const std::string& command = w[0];
  const auto argument = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
  const auto bad = [&] { return std::optional<std::string>("cannot read: " + line); };
  // Shared by the plain switches: wants exactly two words and sets the field only after the second
  // has been understood.
  const auto onOff = [&](std::optional<bool>* field) -> std::optional<std::string> {
    const std::optional<bool> value = OnOff(argument(1));
    if (!value || w.size() != 2) return bad();
    *field = *value;
    return std::nullopt;
  };
  long n = 0;
  double volts = 0;

  if (command == "ignition" && w.size() == 2) {
    if (w[1] == "on") live.ignition = IgnitionLine::kOn;
    else if (w[1] == "off") live.ignition = IgnitionLine::kOff;
    else if (w[1] == "broken") live.ignition = IgnitionLine::kBroken;
    else return bad();
    return std::nullopt;
  }
  if (command == "input" && w.size() == 3 && Integer(w[1], 1, 5, &n)) {
    const std::optional<bool> on = OnOff(w[2]);
    if (!on) return bad();
    // The override covers all five inputs, so the first command starts from the vehicle's current
    // ones to keep the other four. With inputs 00101, "input 2 on" gives bit 00010 and stores
    // 00111; from then on all five stay as set here until a reset.
    const uint8_t bits = live.inputs.value_or(controller.Vehicle().inputs);
    const uint8_t bit = uint8_t(1u << (n - 1));
    live.inputs = uint8_t(*on ? bits | bit : bits & ~bit);
    return std::nullopt;
  }
  if (command == "pulses" && w.size() == 2 && Integer(w[1], 1, 0xFFFFFF, &n)) {
    live.addedPulses += uint32_t(n);
    return std::nullopt;
  }
  if (command == "motion") return onOff(&live.motion);
  if (command == "charging") return onOff(&live.charging);
  if (command == "receiver") return onOff(&live.receiverPower);
  if (command == "registered") return onOff(&live.registered);
  // The bounds also turn away the "nan" and "inf" that strtod accepts, since a comparison with NaN
  // is false.
  if ((command == "supply" || command == "battery") && w.size() == 2 && Number(w[1], &volts) && volts >= 0 &&
      volts <= 40) {
    (command == "supply" ? live.supplyVolts : live.batteryVolts) = volts;
    return std::nullopt;
  }
  if (command == "fix" && (w.size() == 2 || w.size() == 4)) {
    if (w[1] == "none") live.fix = FixKind::kNone;
    else if (w[1] == "2d") live.fix = FixKind::k2D;
    else if (w[1] == "3d") live.fix = FixKind::k3D;
    else return bad();
    double lat = 0, lon = 0;
    if (w.size() == 4) {
      if (!Number(w[2], &lat) || !Number(w[3], &lon) || lat < -90 || lat > 90 || lon < -180 || lon > 180) return bad();
      // "fix 2d" without coordinates skips this, so a position set earlier stays in force.
      live.latitude = lat;
      live.longitude = lon;
    }
    return std::nullopt;
  }
  if (command == "antenna" && w.size() == 2) {
    static const char* const states[] = {"ok", "init", "short", "absent"};
    for (uint8_t i = 0; i < 4; ++i)
      if (w[1] == states[i]) {
        live.antenna = i;
        return std::nullopt;
      }
    return bad();
  }
  if (command == "sim" && w.size() == 2) {
    static const char* const states[] = {"present", "absent", "pin-error", "wrong-pin", "puk"};
    for (int i = 0; i < 5; ++i)
      if (w[1] == states[i]) {
        // The position in the list becomes the enum value, and ApplyLiveState uses it as an index
        // into its bit table: "pin-error" is 2 and selects the third entry. The list, the enum and
        // that table must keep one order.
        live.sim = SimCard(i);
        return std::nullopt;
      }
    return bad();
  }
  if (command == "signal" && w.size() == 2) {
    // The accepted range is what the status can express: -113 dBm becomes level 0 and -51 dBm
    // level 31.
    if (w[1] == "none") live.signalDbm = LiveState::kNoSignal;
    else if (Integer(w[1], -113, -51, &n)) live.signalDbm = int(n);
    else return bad();
    return std::nullopt;
  }
  if (command == "gprs" && w.size() == 2) {
    static const char* const states[] = {"off", "connected", "gprs-error", "tcp-error"};
    for (int i = 0; i < 4; ++i)
      if (w[1] == states[i]) {
        // As with the SIM states, the list order must match TcpState and the bit table in
        // ApplyLiveState.
        live.tcp = TcpState(i);
        return std::nullopt;
      }
    return bad();
  }
  if (command == "sensor" && w.size() == 3 && Integer(w[1], 1, 3, &n) && (w[2] == "ok" || w[2] == "fault")) {
    live.sensorOk[n - 1] = w[2] == "ok";
    return std::nullopt;
  }
  if (command == "fuel" && w.size() == 3 && Integer(w[1], 1, 3, &n)) {
    long reading = 0;
    if (!Integer(w[2], 0, 255, &reading)) return bad();
    live.analogue[n - 1] = uint8_t(reading);
    return std::nullopt;
  }
  if (command == "flash" && w.size() == 2) {
    if (w[1] == "none") live.flashType = 0;
    else if (w[1] == "m25p80") live.flashType = 1;
    else if (w[1] == "m25pe80") live.flashType = 2;
    else return bad();
    return std::nullopt;
  }
  if (command == "fram" && w.size() == 2 && (w[1] == "ok" || w[1] == "error")) {
    live.framOk = w[1] == "ok";
    return std::nullopt;
  }
  if (command == "report" && w.size() == 1) {
    controller.StoreReportNow();
    return std::nullopt;
  }
  if ((command == "unplug" || command == "plug") && w.size() == 1) {
    live.unplugged = command == "unplug";
    return std::nullopt;
  }
  if (command == "reset" && w.size() == 1) {
    // A fresh LiveState drops the overrides, the added pulses and the unplugged state together.
    // Reports already stored in the ring stay.
    live = LiveState{};
    return std::nullopt;
  }
  return bad();
}

}  // namespace orvanta::sim
