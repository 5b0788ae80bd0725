#pragma once
// One exchange with the controller as the exchange log keeps it: when, which
// request codes, how many characters each way, how long, which attempt, how
// it ended and on which port. Never the bytes themselves: no password, no
// key, no payload, a configuration only by its size.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace orvanta {

// How an exchange ended, decided from the engine's result and what the line
// did meanwhile:
// - kAnswered: the controller answered (an engine result above 0).
// - kTimedOut: no answer, and nothing damaged arrived: the line stayed silent
//   for the time-out (or only stray characters came).
// - kCorrupt: no answer, but at least one frame arrived damaged (checksum,
//   format, or a payload that would not open) while waiting.
// - kAuthorizationFailed: the controller refused the program's keys, or the
//   password prompt was refused (the engine's kAuthFailed).
// - kRefused: the port refused: the request could not be written
//   (kWriteFailed: the port was closed or the write failed), or the
//   device reported an error or vanished while the answer was awaited.
// - kSent: a request that awaits no answer (marking the reports read) was
//   written.
enum class ExchangeResult : uint8_t { kAnswered, kTimedOut, kCorrupt, kAuthorizationFailed, kRefused, kSent };
inline constexpr int kExchangeResultCount = 6;

// Counts of exchanges by result, indexed by ExchangeResult.
using ExchangeCounts = std::array<uint64_t, kExchangeResultCount>;

struct ExchangeEntry {
  uint64_t sequence = 0;  // 1 for the session's first exchange, then one more each
  std::chrono::system_clock::time_point started;
  uint32_t mask = 0;           // the request codes' mask bits (link/commands.h)
  uint32_t requestBytes = 0;   // characters written to the line, challenge answers included
  uint32_t answerBytes = 0;    // characters read from the line
  uint32_t durationMs = 0;
  uint8_t attempt = 1;         // 1 the first sending, 2 and on: repeats of a lost exchange
  ExchangeResult result = ExchangeResult::kAnswered;
  std::string port;

  int Retries() const { return attempt > 0 ? attempt - 1 : 0; }
};

}  // namespace orvanta
