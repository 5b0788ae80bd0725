#pragma once
// A vehicle driving around its home town, second by second, and the reports
// its controller logs: trips between places with turns, traffic lights and
// speed changes, parking with the ignition off (coordinates frozen, as the
// controller does while its motion sensor reports no motion), idling with a
// little receiver drift, and the rarer things a fleet sees - GSM or fix lost,
// refuelling, calls, an alarm input. Everything follows from the seed.
#include <cstdint>

#include "link/codec/wire_record.h"
#include "sim/random.h"

namespace orvanta::sim {

// The logging rules of the controller's factory configuration, which the
// track's reports follow: a report every 60 s while driving, after 800 m or
// a turn of 12 degrees, never sooner than 5 s after the last.
inline constexpr uint32_t kLogMaxPeriod = 60;
inline constexpr uint32_t kLogDistance = 800;
inline constexpr uint32_t kLogCourse = 12;
inline constexpr uint32_t kLogMinPeriod = 5;

// The vehicle as the controller sees it now; the status block shows it.
struct VehicleState {
  uint32_t seconds = 0;  // controller time of the state
  double latitude = 0, longitude = 0;  // degrees
  double altitude = 0;  // metres
  double course = 0;  // degrees, 0-360
  double speed = 0;  // km/h
  bool moving = false;
  bool ignition = false;
  bool extPower = true;
  bool gsmRegistered = true;
  bool fixValid = true, fix3D = true, timeValid = true;
  bool antennaOpen = false, antennaShort = false, simFault = false, ignitionBreak = false;
  uint8_t inputs = 0;  // IN1..IN5 in bits 0-4
  uint8_t outputs = 0x02;  // OUT1..OUT5 in bits 0-4
  uint8_t batteryLevel = 3;  // 0-3
  uint8_t aux = 0;  // 0-15
  uint32_t counter = 0;  // IN1 pulses, 24 bits
  double an1 = 200, an2 = 60, an3 = 190;  // fuel level, temperature, supply sensor (raw)
};

class TrackGenerator {
 public:
  TrackGenerator(uint64_t seed, uint32_t startSeconds);

  // The next report the controller logs, at the track's own pace.
  WireRecord Next();
  // A report at `seconds` (not earlier than the last one): the vehicle moves
  // on to that time and the report carries the event that is due then, or the
  // periodic event.
  WireRecord At(uint32_t seconds);
  // Moves the whole track in time (reports made so far are the caller's).
  void ShiftTime(int64_t delta);

  const VehicleState& State() const { return v_; }
  // Commands of the program: outputs (bits 0-4) and the IN1 counter reset.
  void SetOutputs(uint8_t outputs) { v_.outputs = uint8_t(outputs & 0x1F); }
  void ResetCounter() { v_.counter = 0; pulseFraction_ = 0; }

 private:
  enum class Phase { Parked, Driving, Waiting };

  // One second, or while parked a jump to what is due next, never past `limit`.
  void Step(uint32_t limit);
  void StepDriving();
  void StartTrip();
  void NewSegment();
  void Park();
  void RareThings();
  int DueEvent();  // the logging rule that fires now, or -1
  WireRecord Report(int event);
  void Queue(int event);

  Random rng_;
  VehicleState v_;
  Phase phase_ = Phase::Parked;
  uint32_t phaseEnd_ = 0;  // Parked / Waiting end
  double homeLat_ = 0, homeLon_ = 0;
  double targetLat_ = 0, targetLon_ = 0;
  double segmentHeading_ = 0, segmentLeft_ = 0;  // metres left on this stretch
  double targetSpeed_ = 0;
  int tripsSinceHome_ = 0;
  double pulseFraction_ = 0;
  double frozenLat_ = 0, frozenLon_ = 0;  // receiver drift while idling is around these

  // State at the last report, for the logging rules.
  uint32_t lastReport_ = 0;
  double lastCourse_ = 0, lastSpeed_ = 0, distanceSince_ = 0;
  uint32_t lastCounterReport_ = 0;

  // Timers of the rarer things (controller seconds), 0 when none runs.
  struct Timers {
    uint32_t gsmBack = 0, callEnd = 0, alarmEnd = 0, powerBack = 0, antennaBack = 0, simBack = 0;
    uint32_t fix3DBack = 0, doorClose = 0;
  } timers_;

  // Events due at the current second, reported before the clock moves on.
  int queued_[8] = {};
  int queuedCount_ = 0;
};

}  // namespace orvanta::sim
