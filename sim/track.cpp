/*
 * Simulates a vehicle and turns its state into wire reports. Step() advances the clock, lets
 * StartTrip() or StepDriving() act for the current phase and then runs RareThings(); these change
 * v_ and queue events. Next() drains the queue before it steps again and asks DueEvent() for a
 * logging rule, while At() steps to a given time and drops the events of earlier steps. Movement,
 * rare events and sensor noise all draw from rng_, so adding, removing or reordering a draw
 * changes the rest of the track for a seed.
 */
#include "sim/track.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "link/wire_fields.h"

namespace orvanta::sim {
namespace {

// Event codes of the reports.
enum Event : int {
  // Report() keeps five bits of the event code, so 31 is the highest value that fits.
  kPowerUp = 0,
  kGpsAntenna = 2,
  kSim = 3,
  kGsmRegistration = 4,
  kNaviOn = 5,
  kNaviOff = 6,
  kIgnition = 7,
  kExtVcc = 8,
  kBattery = 9,
  kIn2 = 11,
  kIn3 = 12,
  kIn4 = 13,
  kAn1 = 15,
  kDistance = 18,
  kTime = 19,
  kSpeed = 20,
  kCourse = 21,
  kCounter = 22,
  kCallInStart = 23,
  kCallInEnd = 24,
  kCallOutStart = 25,
  kCallOutEnd = 26,
  kMoveSensor = 27,
  kReserved1 = 28,
  kReserved2 = 29,
  kInternal = 30,  // an event the program never shows
  kRequest = 31,
};

// Logging rules of the vehicle's configuration.
constexpr uint32_t kDrivingPeriod = kLogMaxPeriod;
constexpr uint32_t kWaitingPeriod = 120;
constexpr uint32_t kParkedPeriod = 1800;
constexpr uint32_t kMinPeriod = kLogMinPeriod;
constexpr double kCourseChange = kLogCourse;
constexpr double kSpeedChange = 20;
constexpr double kDistanceStep = kLogDistance;
// 2000 pulses of 20 m are 40 km of driving.
constexpr uint32_t kCounterStep = 2000;
constexpr double kMetresPerPulse = 20;

// Rates per second of the rarer things.
constexpr double kGsmLoss = 1.0 / 20000;
// Once in 40000 seconds on average, so about two a day.
constexpr double kCall = 1.0 / 40000;
constexpr double kAlarm = 1.0 / 100000;
constexpr double kPowerLoss = 1.0 / 300000;
constexpr double kAntennaLoss = 1.0 / 400000;
constexpr double kSimFault = 1.0 / 1000000;
constexpr double k2DFix = 1.0 / 3000;
constexpr double kDispatcherRequest = 1.0 / 30000;
constexpr double kInternalEvent = 1.0 / 400000;
constexpr double kReservedEvent = 1.0 / 200000;
constexpr double kAuxChange = 1.0 / 200000;
constexpr double kIgnitionLine = 1.0 / 500000;
constexpr double kReboot = 1.0 / 800000;
// The sum is about 0.000474, or one rare draw in some 2100 seconds. A new rate has to enter both
// this sum and the chain in RareThings(), whose last branch takes whatever is left over.
constexpr double kRareTotal = kGsmLoss + kCall + kAlarm + kPowerLoss + kAntennaLoss + kSimFault + k2DFix +
                              kDispatcherRequest + kInternalEvent + kReservedEvent + kAuxChange + kIgnitionLine +
                              kReboot;

constexpr double kMetresPerDegree = 111320.0;
constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

double Normalise(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

// Signed difference b - a in (-180, 180].
double AngleDiff(double a, double b) {
  // From 350 to 10 is -340, normalised to 20; from 10 to 350 is 340, which becomes -20.
  double d = Normalise(b - a);
  return d > 180 ? d - 360 : d;
}

double Distance(double lat1, double lon1, double lat2, double lon2) {
  const double dy = (lat2 - lat1) * kMetresPerDegree;
  // A degree of longitude shrinks with the cosine of the latitude: at 55 degrees it is about 64 km
  // instead of 111. Treating the ground as flat is close enough over the tens of kilometres of a
  // trip.
  const double dx = (lon2 - lon1) * kMetresPerDegree * std::cos(Radians(lat1));
  return std::sqrt(dx * dx + dy * dy);
}

double Bearing(double lat1, double lon1, double lat2, double lon2) {
  const double dy = lat2 - lat1;
  const double dx = (lon2 - lon1) * std::cos(Radians(lat1));
  // The eastward part goes first into atan2, which makes 0 north and counts clockwise: dx 1 and dy
  // 0 give 90.
  return Normalise(std::atan2(dx, dy) * 180.0 / kPi);
}

// Ground height: gentle hills over the town.
double Terrain(double lat, double lon) {
  return 150.0 + 35.0 * std::sin(lat * 400.0) + 25.0 * std::cos(lon * 300.0);
}

// Values outside a byte stick at its ends instead of wrapping: 300 gives 255 and -3 gives 0.
uint8_t Byte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// Starts parked at home with kPowerUp queued, so the first Next() reports it at startSeconds,
// before any time passes.
TrackGenerator::TrackGenerator(uint64_t seed, uint32_t startSeconds) : rng_(seed ^ 0x5EEDC0DE1234ull) {
  homeLat_ = 54.8 + rng_.Unit() * 1.6;
  homeLon_ = 36.4 + rng_.Unit() * 2.4;
  v_.seconds = startSeconds;
  v_.latitude = frozenLat_ = homeLat_;
  v_.longitude = frozenLon_ = homeLon_;
  v_.altitude = Terrain(v_.latitude, v_.longitude);
  v_.course = rng_.Between(0, 179) * 2;
  v_.an1 = rng_.Between(120, 240);
  v_.counter = rng_.Below(1u << 22);
  v_.inputs = 0;
  phase_ = Phase::Parked;
  phaseEnd_ = startSeconds + uint32_t(rng_.Between(600, 7200));
  lastReport_ = startSeconds;
  lastCourse_ = v_.course;
  lastCounterReport_ = v_.counter;
  Queue(kPowerUp);
}

void TrackGenerator::ShiftTime(int64_t delta) {
  // Zero means that a timer isn't running, so it has to stay zero. The clock, the phase end and
  // the last report move together, which keeps the intervals between them.
  auto shift = [delta](uint32_t& t) {
    if (t != 0) t = uint32_t(int64_t(t) + delta);
  };
  shift(v_.seconds);
  shift(phaseEnd_);
  shift(lastReport_);
  shift(timers_.gsmBack);
  shift(timers_.callEnd);
  shift(timers_.alarmEnd);
  shift(timers_.powerBack);
  shift(timers_.antennaBack);
  shift(timers_.simBack);
  shift(timers_.fix3DBack);
  shift(timers_.doorClose);
}

void TrackGenerator::Queue(int event) {
  // Once the queue is full, further events are dropped, though the state changes behind them stay.
  if (queuedCount_ < int(std::size(queued_))) queued_[queuedCount_++] = event;
}

void TrackGenerator::StartTrip() {
  phase_ = Phase::Driving;
  v_.ignition = true;
  v_.inputs = uint8_t(v_.inputs & ~0x02);  // door closed
  Queue(kIgnition);
  if (!v_.fixValid) {
    v_.fixValid = true;
    Queue(kNaviOn);
  }
  if (v_.an1 < 50) {  // refuelled while parked
    v_.an1 = rng_.Between(230, 250);
    Queue(kAn1);
  }
  if (rng_.Chance(0.1)) {  // trailer coupled or uncoupled
    v_.inputs ^= 0x08;
    Queue(kIn4);
  }
  Queue(kMoveSensor);
  // The trip count is tested first, so it goes up on each call: three trips go to random places
  // and the fourth goes home, or an earlier one if the vehicle is more than 45 km away.
  if (++tripsSinceHome_ >= 4 || Distance(v_.latitude, v_.longitude, homeLat_, homeLon_) > 45000) {
    targetLat_ = homeLat_;
    targetLon_ = homeLon_;
    tripsSinceHome_ = 0;
  } else {
    const double range = 2000 + rng_.Unit() * 30000;
    const double angle = rng_.Unit() * 2 * kPi;
    // The angle is taken from north, so its cosine moves the latitude. The longitude step is
    // divided by the cosine of the latitude to keep the range in metres.
    targetLat_ = homeLat_ + range * std::cos(angle) / kMetresPerDegree;
    targetLon_ = homeLon_ + range * std::sin(angle) / (kMetresPerDegree * std::cos(Radians(homeLat_)));
  }
  NewSegment();
}

void TrackGenerator::NewSegment() {
  const double left = Distance(v_.latitude, v_.longitude, targetLat_, targetLon_);
  const double bearing = Bearing(v_.latitude, v_.longitude, targetLat_, targetLon_);
  // Close to the target the stretch runs straight at it, since a deviation could miss the 80 m
  // within which StepDriving() parks.
  if (left < 600) {
    segmentHeading_ = bearing;
    segmentLeft_ = left;
    targetSpeed_ = 20 + rng_.Unit() * 15;
    return;
  }
  // Roads do not lead straight to the target: stretches deviate from it.
  segmentHeading_ = Normalise(bearing + (rng_.Unit() - 0.5) * 80);
  // With 1000 m left the draw gives 150 to 600 m and the lower bound lifts it to at least 300;
  // with 20 km left it gives 3 to 12 km, cut to 6.
  segmentLeft_ = std::clamp(left * (0.15 + rng_.Unit() * 0.45), 300.0, 6000.0);
  targetSpeed_ = segmentLeft_ > 2500 ? 75 + rng_.Unit() * 35 : 30 + rng_.Unit() * 32;
}

void TrackGenerator::Park() {
  phase_ = Phase::Parked;
  v_.speed = 0;
  v_.moving = false;
  v_.ignition = false;
  frozenLat_ = v_.latitude;
  frozenLon_ = v_.longitude;
  Queue(kIgnition);
  v_.inputs |= 0x02;  // driver's door opens
  Queue(kIn2);
  timers_.doorClose = v_.seconds + uint32_t(rng_.Between(4, 25));
  if (rng_.Chance(0.15)) {  // underground car park
    // The fix stays invalid until StartTrip() restores it and queues kNaviOn.
    v_.fixValid = false;
    Queue(kNaviOff);
  }
  // Longer stays at home and at night (local time is three hours ahead).
  const uint32_t hour = ((v_.seconds + 3 * 3600) / 3600) % 24;
  const bool home = Distance(v_.latitude, v_.longitude, homeLat_, homeLon_) < 1000;
  if (hour >= 20 || hour < 6) {
    phaseEnd_ = v_.seconds + uint32_t(rng_.Between(8 * 3600, 12 * 3600));
  } else {
    phaseEnd_ = v_.seconds + uint32_t(home ? rng_.Between(1800, 4 * 3600) : rng_.Between(300, 2 * 3600));
  }
}

void TrackGenerator::StepDriving() {
  if (phase_ == Phase::Waiting) {
    // Receiver drift around the stop line.
    v_.latitude = frozenLat_ + (rng_.Unit() - 0.5) * 4.0 / kMetresPerDegree;
    v_.longitude = frozenLon_ + (rng_.Unit() - 0.5) * 4.0 / kMetresPerDegree;
    if (v_.seconds >= phaseEnd_) {
      phase_ = Phase::Driving;
      // Return to the stopping point first, or the last drift would become part of the route.
      v_.latitude = frozenLat_;
      v_.longitude = frozenLon_;
      NewSegment();
    }
    return;
  }

  // Slow down for the end of the stretch, then speed up to the road's pace.
  const double braking = v_.speed / 3.6 * 8;
  const double wanted = segmentLeft_ < braking ? std::min(targetSpeed_, 25.0) : targetSpeed_;
  if (v_.speed < wanted) {
    v_.speed = std::min(wanted, v_.speed + 1 + rng_.Unit() * 2.5);
  } else {
    v_.speed = std::max(wanted, v_.speed - 2 - rng_.Unit() * 3);
  }
  const double turn = AngleDiff(v_.course, segmentHeading_);
  const double rate = 4 + rng_.Unit() * 8;
  // The turn is limited to between 4 and 12 degrees a second, so a bend of 40 degrees takes at
  // least four steps.
  v_.course = Normalise(v_.course + std::clamp(turn, -rate, rate));

  const double d = v_.speed / 3.6;
  v_.latitude += d * std::cos(Radians(v_.course)) / kMetresPerDegree;
  v_.longitude += d * std::sin(Radians(v_.course)) / (kMetresPerDegree * std::cos(Radians(v_.latitude)));
  v_.altitude = Terrain(v_.latitude, v_.longitude);
  v_.moving = v_.speed > 0.5;
  distanceSince_ += d;
  segmentLeft_ -= d;
  pulseFraction_ += d / kMetresPerPulse;
  // Whole pulses are counted and the rest is carried over: 25 m is 1.25 pulses, one now and 0.25
  // kept. Without the carry, speeds below 72 km/h would never give a pulse.
  const uint32_t pulses = uint32_t(pulseFraction_);
  pulseFraction_ -= pulses;
  v_.counter = (v_.counter + pulses) & 0xFFFFFFu;
  // IN1 follows the lowest counter bit, so it changes level whenever an odd number of pulses is
  // added.
  v_.inputs = uint8_t((v_.inputs & ~0x01) | (v_.counter & 1));
  // The fuel reading falls by one raw unit per 1500 m and stops at 5.
  v_.an1 = std::max(5.0, v_.an1 - d / 1500.0);

  if (segmentLeft_ > 0) return;
  if (Distance(v_.latitude, v_.longitude, targetLat_, targetLon_) < 80) {
    Park();
  } else if (rng_.Chance(0.35)) {  // red light
    phase_ = Phase::Waiting;
    v_.speed = 0;
    v_.moving = false;
    frozenLat_ = v_.latitude;
    frozenLon_ = v_.longitude;
    phaseEnd_ = v_.seconds + uint32_t(rng_.Between(10, 80));
  } else {
    NewSegment();
  }
}

void TrackGenerator::RareThings() {
  const uint32_t now = v_.seconds;
  // Fires once: the timer is cleared as it comes due, so the repeated calls Step() makes for one
  // jump don't queue the same event twice.
  auto due = [now](uint32_t& t) {
    if (t == 0 || now < t) return false;
    t = 0;
    return true;
  };
  if (due(timers_.doorClose)) {
    v_.inputs = uint8_t(v_.inputs & ~0x02);
    Queue(kIn2);
  }
  if (due(timers_.gsmBack)) {
    v_.gsmRegistered = true;
    Queue(kGsmRegistration);
  }
  if (due(timers_.callEnd)) Queue(v_.ignition ? kCallOutEnd : kCallInEnd);
  if (due(timers_.alarmEnd)) {
    v_.inputs = uint8_t(v_.inputs & ~0x04);
    Queue(kIn3);
  }
  if (due(timers_.powerBack)) {
    v_.extPower = true;
    v_.batteryLevel = 3;
    Queue(kExtVcc);
  }
  if (due(timers_.antennaBack)) {
    v_.antennaOpen = false;
    Queue(kGpsAntenna);
  }
  if (due(timers_.simBack)) {
    v_.simFault = false;
    Queue(kSim);
  }
  if (due(timers_.fix3DBack)) v_.fix3D = true;

  // Each second one draw decides whether anything rare happens and what.
  const double u = rng_.Unit();
  if (u >= kRareTotal) return;
  double edge = 0;
  // Lays the rates end to end as bands: u = 0.00006 is past kGsmLoss, which ends at 0.00005, and
  // below the end of kCall at 0.000075, so it means a call. This works because the calls run in
  // sequence until one matches.
  auto is = [&](double rate) {
    edge += rate;
    return u < edge;
  };
  if (is(kGsmLoss)) {
    // A draw that meets a fault already under way does nothing, so the time of its end isn't
    // pushed back.
    if (v_.gsmRegistered) {
      v_.gsmRegistered = false;
      timers_.gsmBack = now + uint32_t(rng_.Between(30, 300));
      Queue(kGsmRegistration);
    }
  } else if (is(kCall)) {
    if (timers_.callEnd == 0) {
      timers_.callEnd = now + uint32_t(rng_.Between(20, 200));
      Queue(v_.ignition ? kCallOutStart : kCallInStart);
    }
  } else if (is(kAlarm)) {
    if (timers_.alarmEnd == 0) {
      v_.inputs |= 0x04;
      timers_.alarmEnd = now + uint32_t(rng_.Between(5, 60));
      Queue(kIn3);
    }
  } else if (is(kPowerLoss)) {
    if (v_.extPower) {
      v_.extPower = false;
      v_.batteryLevel = 2;
      timers_.powerBack = now + uint32_t(rng_.Between(60, 900));
      Queue(kExtVcc);
      Queue(kBattery);
    }
  } else if (is(kAntennaLoss)) {
    if (!v_.antennaOpen) {
      v_.antennaOpen = true;
      timers_.antennaBack = now + uint32_t(rng_.Between(60, 300));
      Queue(kGpsAntenna);
    }
  } else if (is(kSimFault)) {
    if (!v_.simFault) {
      v_.simFault = true;
      timers_.simBack = now + 30;
      Queue(kSim);
    }
  } else if (is(k2DFix)) {
    if (v_.moving && v_.fix3D) {  // too few satellites between buildings
      v_.fix3D = false;
      timers_.fix3DBack = now + uint32_t(rng_.Between(20, 120));
    }
  } else if (is(kDispatcherRequest)) {
    Queue(kRequest);
  } else if (is(kInternalEvent)) {
    Queue(kInternal);
  } else if (is(kReservedEvent)) {
    Queue(rng_.Chance(0.5) ? kReserved1 : kReserved2);
  } else if (is(kAuxChange)) {
    v_.aux = uint8_t((v_.aux + 1) & 0x0F);
  } else if (is(kIgnitionLine)) {
    v_.ignitionBreak = !v_.ignitionBreak;
    Queue(kIgnition);
  } else {
    Queue(kPowerUp);
  }
}

void TrackGenerator::Step(uint32_t limit) {
  uint32_t dt = 1;
  if (phase_ == Phase::Parked) {
    // Nothing moves while parked: jump, but not past what is due.
    uint32_t next = std::min(phaseEnd_, lastReport_ + kParkedPeriod);
    // Ending the jump at the earliest running timer lets the event it causes carry the time it was
    // due.
    for (uint32_t t : {timers_.gsmBack, timers_.callEnd, timers_.alarmEnd, timers_.powerBack, timers_.antennaBack,
                       timers_.simBack, timers_.doorClose})
      if (t != 0) next = std::min(next, t);
    next = std::min(next, limit);
    // A jump is cut to 60 s. A deadline already reached still moves the clock by one second, so
    // the loops in Next() and At() make progress.
    dt = next > v_.seconds ? std::min<uint32_t>(next - v_.seconds, 60) : 1;
  }
  dt = std::max<uint32_t>(1, std::min(dt, limit > v_.seconds ? limit - v_.seconds : 1));
  v_.seconds += dt;

  if (phase_ == Phase::Parked) {
    // Equals dt single seconds that each close 0.1% of the gap to 55: a jump of 60 s closes about
    // 5.8% of it.
    v_.an2 += (55 - v_.an2) * (1 - std::pow(0.999, dt));
    v_.an3 = 190;
    if (v_.seconds >= phaseEnd_) StartTrip();
  } else {
    v_.an2 += (185 - v_.an2) * 0.004;
    v_.an3 = 214;
    StepDriving();
  }
  // One draw per elapsed second keeps the rates the same whatever the length of the jump. The
  // events carry the time at its end.
  for (uint32_t i = 0; i < dt; ++i) RareThings();
}

int TrackGenerator::DueEvent() {
  const uint32_t since = v_.seconds - lastReport_;
  switch (phase_) {
    case Phase::Parked: return since >= kParkedPeriod ? kTime : -1;
    case Phase::Waiting: return since >= kWaitingPeriod ? kTime : -1;
    case Phase::Driving: break;
  }
  if (since >= kDrivingPeriod) return kTime;
  if (distanceSince_ >= kDistanceStep) return kDistance;
  // The mask keeps the difference right when the 24-bit counter wraps: from 0xFFFFF0 to 0x10 is 32
  // pulses.
  if (((v_.counter - lastCounterReport_) & 0xFFFFFFu) >= kCounterStep) return kCounter;
  // The course and speed rules below wait for the minimum period; the rules above don't.
  if (since < kMinPeriod) return -1;
  // From 355 to 8 degrees is a change of 13, which is enough for a report.
  if (std::fabs(AngleDiff(lastCourse_, v_.course)) >= kCourseChange) return kCourse;
  if (std::fabs(v_.speed - lastSpeed_) >= kSpeedChange) return kSpeed;
  return -1;
}

WireRecord TrackGenerator::Report(int event) {
  lastReport_ = v_.seconds;
  lastCourse_ = v_.course;
  lastSpeed_ = v_.speed;
  distanceSince_ = 0;
  // The counter's baseline moves with counter reports alone, so pulses add up across other
  // reports, while time, course, speed and distance start afresh with each one.
  if (event == kCounter) lastCounterReport_ = v_.counter;

  WireRecord r;
  const uint8_t fix = uint8_t((v_.fix3D && v_.fixValid ? 0x01 : 0) | (v_.fixValid ? 0x02 : 0));
  // The fix is in bits 0-1, the event in bits 2-6 and motion in bit 7: kTime (19) while moving
  // with a 3D fix gives 3 + 76 + 128 = 207.
  r.a = uint8_t(fix | (event & 0x1F) << 2 | (v_.moving ? 0x80 : 0));
  r.b = uint8_t((v_.aux & 0x0F) | (v_.timeValid ? 0x10 : 0) | (v_.batteryLevel & 3) << 5 |
                (v_.ignitionBreak ? 0x80 : 0));
  r.lat = DegreesToCoordinate(v_.latitude);
  r.lon = DegreesToCoordinate(v_.longitude);
  r.time = v_.seconds;
  r.alt = AltitudeToWire(int(std::lround(v_.altitude)));
  // The unit is two degrees. A course of 359.5 rounds to 180, which the modulo brings back to 0.
  r.courseHalf = uint8_t(std::lround(v_.course / 2) % 180);
  r.speed = Byte(v_.speed);
  r.counter = v_.counter & 0xFFFFFFu;
  r.an1 = Byte(v_.an1);
  // The noise draws advance rng_, so making a report also changes the track that follows.
  r.an2 = Byte(v_.an2 + (rng_.Unit() - 0.5) * 2);
  r.an3 = Byte(v_.an3 + (rng_.Unit() - 0.5) * 3);
  r.c = uint8_t((v_.outputs & 0x1F) | (v_.antennaOpen ? 0x20 : 0) | (v_.antennaShort ? 0x40 : 0) |
                (v_.simFault ? 0x80 : 0));
  r.d = uint8_t((v_.inputs & 0x1F) | (v_.ignition ? 0x20 : 0) | (v_.extPower ? 0x40 : 0) |
                (v_.gsmRegistered ? 0x80 : 0));
  return r;
}

WireRecord TrackGenerator::Next() {
  for (;;) {
    if (queuedCount_ > 0) {
      const int event = queued_[0];
      // Events of the same second leave in the order they were queued and share one time: parking
      // gives kIgnition, then kIn2.
      std::copy(queued_ + 1, queued_ + queuedCount_, queued_);
      --queuedCount_;
      return Report(event);
    }
    Step(UINT32_MAX);
    // A rule that is due goes out before the events this step queued; they follow on the next
    // calls.
    const int event = DueEvent();
    if (event >= 0) return Report(event);
  }
}

WireRecord TrackGenerator::At(uint32_t seconds) {
  while (v_.seconds < seconds) {
    queuedCount_ = 0;  // what happened in between is not logged
    Step(seconds);
  }
  // The first event of the last step wins over the logging rules, and the others are dropped.
  int event = queuedCount_ > 0 ? queued_[0] : DueEvent();
  queuedCount_ = 0;
  return Report(event >= 0 ? event : kTime);
}

}  // namespace orvanta::sim
