#pragma once
// The transaction engine's side of the exchange log: the engine marks where
// an exchange begins and ends and what the line did meanwhile; the recorder
// turns that into an entry. Called on the exchange thread only, under the
// engine's lock; the log it appends to may be read from anywhere.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "exchange_log/exchange_entry.h"

namespace orvanta {

class ExchangeLog;

// What the engine has counted on the line since it began.
struct LineCounters {
  uint64_t sent = 0;
  uint64_t received = 0;
  uint64_t damagedFrames = 0;
};

// The result of an exchange from the engine's result (serial_port.h) and
// what happened on the line while it ran.
ExchangeResult ClassifyExchange(int engineResult, bool portFailed, bool damagedFrameArrived);

class ExchangeRecorder {
 public:
  // Where entries go (null: nowhere). Set while no exchange runs.
  void SetLog(ExchangeLog* log) { log_.store(log); }
  ExchangeLog* Log() const { return log_.load(); }

  // The attempt of the exchanges that follow (1 the first sending); the
  // retry rule sets it around each try.
  int Attempt() const { return attempt_; }
  void SetAttempt(int attempt) { attempt_ = attempt < 1 ? 1 : attempt; }

  // An exchange for `mask` begins. An exchange begun inside another is part
  // of the outer one and makes no entry of its own.
  void Begin(uint32_t mask, const LineCounters& now);
  // The port failed while the current exchange waited.
  void NotePortFailure() { portFailed_ = true; }
  // The current exchange waited this long for a person (the password
  // prompt, a message to dismiss): not the line's time, left out of its
  // duration.
  void NotePersonWait(std::chrono::steady_clock::duration waited) {
    if (depth_ > 0) personWait_ += waited;
  }
  // The exchange begun last ended with `engineResult`; `sentOnly`: it awaited
  // no answer. The outermost end appends the entry.
  void End(int engineResult, const LineCounters& now, const std::string& port, bool sentOnly = false);
  // An exchange begun and left without a result (an exception passed
  // through): no entry.
  void Abandon();

 private:
  std::atomic<ExchangeLog*> log_{nullptr};
  int attempt_ = 1;
  int depth_ = 0;
  uint32_t mask_ = 0;
  bool portFailed_ = false;
  LineCounters atStart_;
  std::chrono::system_clock::time_point started_;
  std::chrono::steady_clock::time_point clockAtStart_;
  std::chrono::steady_clock::duration personWait_{};
};

}  // namespace orvanta
