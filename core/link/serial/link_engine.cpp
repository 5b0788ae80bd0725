#include "link/serial/serial_port.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include "text/user_language.h"

CSerialPort::CSerialPort(OVDRV_Link_t* link, const OVDRV_KeyTable_t& keys, const uint8_t* firmware,
                         size_t firmwareSize, std::unique_ptr<SerialDevice> device)
    : link_(link), keys_(keys), firmware_(firmware), firmwareSize_(firmwareSize), device_(std::move(device)) {
  // The link tries the channel's own keys from now on, so a password set
  // here is the one the next challenge is opened with.
  link_->sec.keys = &keys_;
}

CSerialPort::~CSerialPort() { Close(); }

void CSerialPort::SetPassword(const std::string& password) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  OVDRV_MakeKey(password, keys_.passwordKey);
}

void CSerialPort::SetFirmware(const uint8_t* image, size_t size) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  firmware_ = image;
  firmwareSize_ = size;
  link_->fw.fwImage = image;
  link_->fw.fwImageSize = size;
}

void CSerialPort::Notify(orvanta::ExchangeNotice notice) {
  if (CLinkObserver* o = observer_.load()) o->OnExchangeState(notice);
}

void CSerialPort::Notify(orvanta::IdentityNotice notice) {
  if (CLinkObserver* o = observer_.load()) o->OnIdentity(notice);
}

// The texts are the OVDRV_TEXT_ constants; the observer gets them in the
// user's language.
void CSerialPort::Show(orvanta::MessageIcon icon, const char* text) {
  if (CLinkObserver* o = observer_.load()) o->ShowMessage(icon, orvanta::text::UserText(text));
}

// ---------------------------------------------------------------- channel

int CSerialPort::Open(const std::string& port, int baud, char parity, int dataBits, int stopBits) {
  std::lock_guard<std::mutex> hold(openLock_);
  if (!port.empty()) portName_ = port;
  device_->Close();
  if (portName_.empty()) return 0;
  return device_->Open(SerialDevicePath(portName_), SerialLineSettings{baud, parity, dataBits, stopBits}) ? 1 : 0;
}

int CSerialPort::Reopen() {
  const int open = Open({}, 57600, 'N', 8, 1);
  if (CLinkObserver* o = observer_.load()) o->OnPortState(open == 1);
  return open;
}

int CSerialPort::Close() {
  std::lock_guard<std::mutex> hold(openLock_);
  device_->Close();
  return 1;
}

bool CSerialPort::IsOpen() const { return device_->IsOpen(); }

bool CSerialPort::SendFrame(bool showErrors) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  if (!IsOpen()) {
    recorder_.NotePortFailure();
    Reopen();
    return false;
  }
  // Drop stale received bytes of an earlier exchange. Only the receiving side:
  // purging the sending side too could discard an answer to a challenge
  // written a moment ago and not yet out on the line.
  device_->PurgeReceived();
  const auto* text = reinterpret_cast<const uint8_t*>(OVDRV_FrameData(link_));
  if (!device_->Write(text, OVDRV_FrameLength(link_))) {
    recorder_.NotePortFailure();
    Close();
    Reopen();
    // A silent exchange (the keep-alive poll) leaves it to its caller to
    // tell the user, without stopping on a message.
    if (showErrors) Show(orvanta::MessageIcon::kError, OVDRV_TEXT_PORT_BUSY);
    return false;
  }
  bytesSent_ += OVDRV_FrameLength(link_);
  return true;
}

CSerialPort::ReadResult CSerialPort::ReadAvailable() {
  ReadResult result{false, 0};
  uint8_t buffer[kReadChunk];
  for (;;) {
    const long queued = device_->QueuedBytes();
    if (queued < 0) {
      result.statusFailed = true;
      return result;
    }
    if (queued == 0) return result;
    // Never more than the receive ring can take at once, so nothing is dropped.
    const size_t room = OVDRV_RING_SIZE - OVDRV_RingCount(&link_->ring);
    const size_t want = std::min<size_t>({size_t(queued), sizeof buffer, room ? room : OVDRV_RING_SIZE});
    const long n = device_->Read(buffer, want);
    if (n < 0) {
      result.statusFailed = true;
      return result;
    }
    if (n == 0) return result;
    const uint32_t damagedBefore = link_->damagedFrames;
    OVDRV_Receive(link_, buffer, size_t(n));
    damagedFrames_ += link_->damagedFrames - damagedBefore;
    result.bytes += size_t(n);
    bytesReceived_ += uint64_t(n);
  }
}

int CSerialPort::ReportLinkFailure(bool portError, bool show) {
  int reopened = IsOpen() ? 1 : 0;
  if (!IsOpen()) reopened = Reopen();
  if (portError) {
    if (show) Show(orvanta::MessageIcon::kError, OVDRV_TEXT_PORT_BUSY);
    return 0;
  }
  if (show) Show(orvanta::MessageIcon::kError, OVDRV_TEXT_NO_ANSWER);
  return reopened;
}

// ----------------------------------------------------------------- engine

orvanta::LineCounters CSerialPort::Counters() const {
  return {bytesSent_.load(), bytesReceived_.load(), damagedFrames_};
}

int CSerialPort::EndExchange(int result, bool sentOnly) {
  recorder_.End(result, Counters(), portName_, sentOnly);
  return result;
}

CSerialPort::AttemptScope::AttemptScope(CSerialPort& port, int attempt)
    : port_(port), previous_(port.recorder_.Attempt()) {
  port_.recorder_.SetAttempt(attempt);
}

CSerialPort::AttemptScope::~AttemptScope() { port_.recorder_.SetAttempt(previous_); }

CSerialPort::ExchangeScope::ExchangeScope(CSerialPort& port, uint32_t mask) : port_(port) {
  port_.BeginExchange(mask);
}

CSerialPort::ExchangeScope::~ExchangeScope() {
  if (!finished_) port_.recorder_.Abandon();
}

int CSerialPort::ExchangeScope::Finish(int result) {
  if (finished_) return result;
  finished_ = true;
  return port_.EndExchange(result);
}

int CSerialPort::Transact(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  BeginExchange(mask);
  return EndExchange(RunTransaction(timeoutMs, mask, showErrors, allowPrompt));
}

int CSerialPort::SendWithoutReply(uint32_t mask) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  BeginExchange(mask);
  OVDRV_BuildRequest(link_, mask);
  return EndExchange(SendFrame() ? 1 : OVDRV_WRITE_FAILED, /*sentOnly=*/true);
}

int CSerialPort::RunTransaction(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  for (int answered = 0;; ++answered) {
    Notify(orvanta::ExchangeNotice::kStarted);
    OVDRV_BuildRequest(link_, mask);
    if (!SendFrame(showErrors)) {
      Notify(orvanta::ExchangeNotice::kFailed);
      return OVDRV_WRITE_FAILED;
    }
    const int r = WaitReply(timeoutMs, &mask, 1, showErrors, allowPrompt);
    if (r != OVDRV_RESEND) {
      Notify(r > 0 ? orvanta::ExchangeNotice::kSucceeded : orvanta::ExchangeNotice::kFailed);
      return r;
    }
    if (answered + 1 >= kMaxChallengeRepeats) {
      // A controller that challenges every request: give up as an authorization failure.
      Notify(orvanta::IdentityNotice::kAuthorizationFailed);
      if (showErrors) Show(orvanta::MessageIcon::kWarning, OVDRV_TEXT_AUTH_ERROR);
      Notify(orvanta::ExchangeNotice::kFailed);
      return OVDRV_AUTH_FAILED;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

int CSerialPort::MatchedMask(const uint32_t* masks, int count) const {
  for (int i = 0; i < count; ++i)
    if (link_->replyFlags & masks[i]) return i + 1;
  return 0;
}

int CSerialPort::FailWait(bool showErrors) {
  Close();
  Reopen();
  if (showErrors) Show(orvanta::MessageIcon::kError, OVDRV_TEXT_NO_ANSWER);
  return OVDRV_NO_REPLY;
}

int CSerialPort::WaitReply(int timeoutMs, const uint32_t* masks, int count, bool showErrors, bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  if (!IsOpen()) {
    recorder_.NotePortFailure();
    return OVDRV_NO_REPLY;
  }
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  for (;;) {
    const ReadResult read = ReadAvailable();
    if (read.statusFailed) {
      recorder_.NotePortFailure();
      return FailWait(showErrors);
    }
    if (read.bytes > 0) {
      start = Clock::now();  // the time-out counts silence, not total time
      int matched = MatchedMask(masks, count);
      // Payloads that arrived together are dispatched one by one until a mask is met.
      while (!matched && OVDRV_DispatchPending(link_)) matched = MatchedMask(masks, count);
      if (matched) {
        // A challenge names the controller's own ID: the identity the front
        // end is told of is then the one read, never the default.
        if (masks[matched - 1] & OVDRV_FLAG_CHALLENGE) deviceId_.store(link_->currentId);
        link_->replyFlags = 0;
        Notify(orvanta::IdentityNotice::kAnswered);
        return matched;
      }
      if (link_->replyFlags & OVDRV_FLAG_CHALLENGE) {
        const int auth = Authorize(allowPrompt);
        if (auth == OVDRV_AUTHORIZE_ANSWERED) return OVDRV_RESEND;
        if (auth == OVDRV_AUTHORIZE_REFUSED) {
          Notify(orvanta::IdentityNotice::kAuthorizationFailed);
          if (showErrors) Show(orvanta::MessageIcon::kWarning, OVDRV_TEXT_AUTH_ERROR);
          return OVDRV_AUTH_FAILED;
        }
      }
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (elapsed >= timeoutMs) return FailWait(showErrors);
    if (waitMode_ == WaitMode::Poll100ms) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } else if (device_->WaitReadable(int(timeoutMs - elapsed)) < 0) {
      recorder_.NotePortFailure();
      return FailWait(showErrors);
    }
  }
}

int CSerialPort::WaitMask(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  return WaitReply(timeoutMs, &mask, 1, showErrors, allowPrompt);
}

int CSerialPort::AnswerChallenge() {
  OVDRV_BuildRequest(link_, OVDRV_MASK_ANSWER);
  if (!SendFrame()) return OVDRV_AUTHORIZE_LINK_FAILED;
  // This challenge is answered. Left set, its flag would make the first
  // partial read of the resent request's reply answer it once more, and the
  // controller, no longer waiting for an answer, would ignore that.
  link_->replyFlags &= ~OVDRV_FLAG_CHALLENGE;
  deviceId_.store(link_->currentId);
  return OVDRV_AUTHORIZE_ANSWERED;
}

int CSerialPort::Authorize(bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  if (OVDRV_AuthState(link_) != 3) return AnswerChallenge();
  CLinkObserver* observer = observer_.load();
  std::string password;
  if (!allowPrompt || !observer || !observer->PromptPassword(&password)) return OVDRV_AUTHORIZE_REFUSED;
  for (;;) {
    OVDRV_MakeKey(password, keys_.passwordKey);
    // Start the link afresh under the new key; the caller's request
    // parameters survive, so the repeated request carries the same values.
    const OVDRV_Request_t request = link_->request;
    OVDRV_Init(link_, &keys_, firmware_, firmwareSize_);
    link_->request = request;
    // A request the controller cannot read provokes a new challenge.
    OVDRV_BuildRequest(link_, OVDRV_MASK_CONFIG_READ);
    if (!SendFrame()) return OVDRV_AUTHORIZE_LINK_FAILED;
    const uint32_t challenge = OVDRV_FLAG_CHALLENGE;
    if (WaitReply(500, &challenge, 1, true, true) == OVDRV_NO_REPLY) {
      Show(orvanta::MessageIcon::kNone, OVDRV_TEXT_NO_LINK);
      return OVDRV_AUTHORIZE_LINK_FAILED;
    }
    const int state = OVDRV_AuthState(link_);
    if (state == 0 || state == 2) {
      if (CLinkObserver* o = observer_.load()) o->OnPasswordChanged(password);
      return AnswerChallenge();
    }
    if (!observer->PromptPassword(&password)) return OVDRV_AUTHORIZE_REFUSED;
  }
}

int CSerialPort::WaitAuthorization(int timeoutMs) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  const uint32_t challenge = OVDRV_FLAG_CHALLENGE;
  ExchangeScope exchange(*this, challenge);
  const int waited = WaitReply(timeoutMs, &challenge, 1, false, true);
  if (waited <= 0) {
    exchange.Finish(waited);
    return 0;
  }
  const int auth = Authorize(true);
  if (auth == OVDRV_AUTHORIZE_ANSWERED) {
    Notify(orvanta::IdentityNotice::kAnswered);
    exchange.Finish(1);
    return 1;
  }
  if (auth == OVDRV_AUTHORIZE_REFUSED) Notify(orvanta::IdentityNotice::kAuthorizationFailed);
  exchange.Finish(auth == OVDRV_AUTHORIZE_REFUSED ? OVDRV_AUTH_FAILED : OVDRV_NO_REPLY);
  return 0;
}
