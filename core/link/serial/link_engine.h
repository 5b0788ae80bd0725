#pragma once
// The serial channel and the transaction engine: one object per program,
// shared by every part that talks to the controller. It owns the port, writes
// the frames the link context builds, waits for replies (counting silence as
// the time-out), answers the controller's challenges and tells an observer
// what happens. One transaction at a time is guaranteed here: every public
// exchange holds the engine's lock, and callers that combine several steps
// take it themselves with Lock().
//
// Every exchange is recorded in the exchange log when one is set: Transact,
// SendWithoutReply and WaitAuthorization record themselves; a caller that
// builds, sends and waits on its own wraps the steps in an ExchangeScope.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "exchange_log/exchange_recorder.h"
#include "link/link.h"
#include "link/serial/link_observer.h"
#include "link/serial/serial_device.h"

namespace orvanta {

// Results of the exchanges (positive = success).
enum : int {
  kNoReply = 0,
  kResend = -1,      // a challenge was answered; the request must be sent again
  kAuthFailed = -2,
  kWriteFailed = -3,
};

// Results of Authorize.
enum : int { kAuthorizeLinkFailed = 0, kAuthorizeAnswered = 1, kAuthorizeRefused = 2 };

class LinkEngine {
 public:
  // How WaitReply waits for bytes: as soon as they arrive (the default), or
  // by looking every 100 ms, as the program originally did (kept for
  // measurements).
  enum class WaitMode { Event, Poll100ms };

  // Answered challenges one transaction accepts before it fails as an
  // authorization failure (a controller challenging every request).
  static constexpr int kMaxChallengeRepeats = 3;
  static constexpr int kReadChunk = 32768;

  LinkEngine(LinkContext* link, const KeyTable& keys, const uint8_t* firmware = nullptr,
              size_t firmwareSize = 0, std::unique_ptr<SerialDevice> device = MakeSerialDevice());
  virtual ~LinkEngine();
  LinkEngine(const LinkEngine&) = delete;
  LinkEngine& operator=(const LinkEngine&) = delete;

  // --- The channel ---
  // Opens `port` ("COMn" or a device path; empty keeps the current one).
  // Returns 1 when open, 0 otherwise, without a message.
  int Open(const std::string& port, int baud = 57600, char parity = 'N', int dataBits = 8, int stopBits = 1);
  // Open with the current port and fixed settings, then the port-state notice.
  int Reopen();
  int Close();
  bool IsOpen() const;
  // Why the last open failed (kNone after one that succeeded). Any thread
  // may ask, without waiting for an open under way.
  PortOpenError LastOpenError() const;
  // Writes the frame the link context last built; purges the port first.
  // A port that refuses the write is reported to the user when `showErrors`.
  bool SendFrame(bool showErrors = true);
  struct ReadResult {
    bool statusFailed;
    size_t bytes;
  };
  // Reads what is queued and gives it to the link context.
  ReadResult ReadAvailable();
  int ReportLinkFailure(bool portError, bool show);

  // --- The engine ---
  int Transact(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt);
  int WaitReply(int timeoutMs, const uint32_t* masks, int count, bool showErrors, bool allowPrompt);
  int WaitMask(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt);
  int Authorize(bool allowPrompt);
  int WaitAuthorization(int timeoutMs);
  // Builds and writes a request that awaits no answer; 1 when written,
  // kWriteFailed otherwise.
  int SendWithoutReply(uint32_t mask);

  // --- The exchange log ---
  // Where the exchanges are recorded (null: nowhere). Set while no exchange runs.
  void SetExchangeLog(orvanta::ExchangeLog* log) { recorder_.SetLog(log); }
  // The exchanges run while one of these lives are the `attempt`th try of a
  // retry rule (1 the first). Taken under the engine's lock.
  class AttemptScope {
   public:
    AttemptScope(LinkEngine& port, int attempt);
    ~AttemptScope();
    AttemptScope(const AttemptScope&) = delete;
    AttemptScope& operator=(const AttemptScope&) = delete;

   private:
    LinkEngine& port_;
    int previous_;
  };
  // One exchange made of steps the caller runs itself (build, SendFrame,
  // WaitMask...), recorded as one entry when Finish gives its result. Taken
  // under the engine's lock; left unfinished, it records nothing.
  class ExchangeScope {
   public:
    ExchangeScope(LinkEngine& port, uint32_t mask);
    ~ExchangeScope();
    ExchangeScope(const ExchangeScope&) = delete;
    ExchangeScope& operator=(const ExchangeScope&) = delete;
    // Records the exchange with the engine's `result`, and returns it.
    int Finish(int result);

   private:
    LinkEngine& port_;
    bool finished_ = false;
  };

  // Holds the engine for a sequence of steps (build, send, wait...).
  std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(engine_); }

  // --- Settings and state ---
  void SetObserver(LinkObserver* observer) { observer_.store(observer); }
  const std::string& PortName() const { return portName_; }
  void SetPortName(const std::string& port) { portName_ = port; }
  int DeviceId() const { return deviceId_.load(); }
  void SetDeviceId(int id) { deviceId_.store(id); }
  // Replaces the password key (the text as Windows-1251 bytes).
  void SetPassword(const std::string& password);
  const KeyTable& Keys() const { return keys_; }
  void SetFirmware(const uint8_t* image, size_t size);
  void SetWaitMode(WaitMode mode) { waitMode_ = mode; }
  LinkContext* Link() const { return link_; }
  // Characters written to and read from the port since construction.
  uint64_t BytesSent() const { return bytesSent_.load(); }
  uint64_t BytesReceived() const { return bytesReceived_.load(); }

  // --- What the controller on this port was asked ---
  // When a controller last acknowledged a request to suspend its GPRS
  // connection (a transaction with that item, SuspendGprs), on the steady
  // clock: it keeps away from its server for a while after one. None since
  // the engine began or opened another port, where another controller may
  // answer.
  std::optional<std::chrono::steady_clock::time_point> GprsSuspendedAt() const;

 private:
  void Notify(orvanta::ExchangeNotice notice);
  void Notify(orvanta::IdentityNotice notice);
  void Show(orvanta::MessageIcon icon, const char* text);
  void TellPortUnavailable();
  bool PromptPassword(LinkObserver& observer, std::string* password);
  // Runs `ask` (a question or a message for a person) and leaves the time it
  // took out of the current exchange's duration.
  template <class Ask>
  auto WaitForPerson(Ask&& ask) {
    const auto start = std::chrono::steady_clock::now();
    struct Noted {
      ExchangeRecorder& recorder;
      std::chrono::steady_clock::time_point start;
      ~Noted() { recorder.NotePersonWait(std::chrono::steady_clock::now() - start); }
    } noted{recorder_, start};
    return ask();
  }
  int MatchedMask(const uint32_t* masks, int count) const;
  int FailWait(bool showErrors);
  int AnswerChallenge();
  int RunTransaction(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt);
  orvanta::LineCounters Counters() const;
  void BeginExchange(uint32_t mask) { recorder_.Begin(mask, Counters()); }
  int EndExchange(int result, bool sentOnly = false);

  LinkContext* link_;
  KeyTable keys_;
  const uint8_t* firmware_;
  size_t firmwareSize_;
  std::unique_ptr<SerialDevice> device_;
  std::atomic<LinkObserver*> observer_{nullptr};
  std::atomic<int> deviceId_{1};
  std::string portName_;
  std::mutex openLock_;
  mutable std::mutex openErrorLock_;
  PortOpenError lastOpenError_;
  std::recursive_mutex engine_;
  WaitMode waitMode_ = WaitMode::Event;
  std::atomic<uint64_t> bytesSent_{0};
  std::atomic<uint64_t> bytesReceived_{0};
  // Steady-clock ticks of the last acknowledged GPRS suspension; kNoSuspension: none.
  static constexpr int64_t kNoSuspension = INT64_MIN;
  std::atomic<int64_t> gprsSuspendedAt_{kNoSuspension};
  uint64_t damagedFrames_ = 0;  // frames the link dropped as damaged; exchange thread only
  orvanta::ExchangeRecorder recorder_;
};

}  // namespace orvanta
