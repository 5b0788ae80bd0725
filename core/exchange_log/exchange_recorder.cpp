/*
 * Turns a Begin/End pair into one log entry: Begin snapshots the line's running counters and the
 * clocks, End appends the differences with a classified result. Pairs nest through a depth count,
 * so only the outermost one is logged, and Abandon closes a level without logging.
 */
#include "exchange_log/exchange_recorder.h"

#include <algorithm>
#include <limits>

#include "exchange_log/exchange_log.h"
#include "link/serial/link_engine.h"

namespace orvanta {
namespace {
uint32_t Clamped(uint64_t value) { return uint32_t(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max())); }
}  // namespace

// The order of tests matters: an answer outweighs damaged frames, and a port failure outweighs
// both damage and silence.
ExchangeResult ClassifyExchange(int engineResult, bool portFailed, bool damagedFrameArrived) {
  if (engineResult > 0) return ExchangeResult::kAnswered;
  if (engineResult == kAuthFailed) return ExchangeResult::kAuthorizationFailed;
  if (engineResult == kWriteFailed || portFailed) return ExchangeResult::kRefused;
  if (damagedFrameArrived) return ExchangeResult::kCorrupt;
  return ExchangeResult::kTimedOut;
}

void ExchangeRecorder::Begin(uint32_t mask, const LineCounters& now) {
  if (depth_++ > 0) return;
  mask_ = mask;
  portFailed_ = false;
  atStart_ = now;
  started_ = std::chrono::system_clock::now();
  // Durations use the steady clock, so a system time change cannot distort them.
  clockAtStart_ = std::chrono::steady_clock::now();
  personWait_ = {};
}

void ExchangeRecorder::End(int engineResult, const LineCounters& now, const std::string& port, bool sentOnly) {
  if (depth_ == 0 || --depth_ > 0) return;
  ExchangeLog* log = log_.load();
  if (!log) return;
  ExchangeEntry entry;
  entry.started = started_;
  entry.mask = mask_;
  entry.requestBytes = Clamped(now.sent - atStart_.sent);
  entry.answerBytes = Clamped(now.received - atStart_.received);
  const auto onTheLine = std::chrono::steady_clock::now() - clockAtStart_ - personWait_;
  // A negative difference becomes 0 here; cast to unsigned it would end up as the maximum.
  entry.durationMs = Clamped(uint64_t(
      std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(onTheLine).count())));
  // Attempt 300 is stored as 255; a bare cast would wrap it to 44.
  entry.attempt = uint8_t(std::min(attempt_, 255));
  entry.result = sentOnly && engineResult > 0
                     ? ExchangeResult::kSent
                     : ClassifyExchange(engineResult, portFailed_, now.damagedFrames != atStart_.damagedFrames);
  entry.port = port;
  log->Append(std::move(entry));
}

void ExchangeRecorder::Abandon() {
  if (depth_ > 0) --depth_;
}

}  // namespace orvanta
