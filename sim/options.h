#pragma once
// Settings of one simulated controller: who it is, what it holds, and the
// faults it shows on the line.
#include <cstdint>
#include <string>

namespace orvanta::sim {

// 2024-05-01 08:00:00 in controller seconds: the clock start of a simulator
// that is not given one, so that tests see the same track every time.
constexpr uint32_t kDefaultClockStart = 718272000u;

struct Options {
  // Identity and access.
  uint16_t id = 4;
  std::string password;  // empty: the default key
  // IMEI the status record reports: digits (at most 16, what its field
  // holds); empty: made from `seed`. `reportsImei` false: the module word
  // announces no IMEI at all.
  std::string imei;
  bool reportsImei = true;
  // Firmware version word of kind 0: m07.12 p03.05, a GPS receiver (7 / 10 = 0).
  uint32_t versionWord = 0x070C0305u;

  // Stored reports: a deterministic track from `seed`, `reports` of them
  // (at most the ring's 29124), of which the newest `unread` are unread.
  uint64_t seed = 1;
  uint32_t reports = 29124;
  uint32_t unread = 1000;
  // Controller clock at start, in controller seconds.
  uint32_t clockStart = kDefaultClockStart;
  // A new report every this many milliseconds of the clock; 0: none.
  uint32_t liveIntervalMs = 0;

  // Faults, 0 = off.
  uint32_t corruptEvery = 0;   // change one character of every Nth reply frame
  uint32_t silentEvery = 0;    // ignore every Nth request
  int silentCode = -1;         // ignore every request that carries this item code (-1: none)
  uint32_t restartAfter = 0;   // forget the session after every N requests
  bool noise = false;          // noise and short "[" frames after every reply
  uint32_t baud = 0;           // pace the output to baud / 10 characters a second
  // Between the acknowledgement of the last firmware block and the restart.
  uint32_t firmwareRestartDelayMs = 2000;
};

}  // namespace orvanta::sim
