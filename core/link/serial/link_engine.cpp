#include "link/serial/link_engine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include "text/user_language.h"

namespace orvanta {

LinkEngine::LinkEngine(LinkContext* link, const KeyTable& keys, const uint8_t* firmware,
                         size_t firmwareSize, std::unique_ptr<SerialDevice> device)
    : link_(link), keys_(keys), firmware_(firmware), firmwareSize_(firmwareSize), device_(std::move(device)) {
  // The link tries the channel's own keys from now on, so a password set
  // here is the one the next challenge is opened with.
  link_->sec.keys = &keys_;
}

LinkEngine::~LinkEngine() { Close(); }

void LinkEngine::SetPassword(const std::string& password) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  MakeKey(password, keys_.passwordKey);
}

void LinkEngine::SetFirmware(const uint8_t* image, size_t size) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  firmware_ = image;
  firmwareSize_ = size;
  link_->fw.fwImage = image;
  link_->fw.fwImageSize = size;
}

void LinkEngine::Notify(orvanta::ExchangeNotice notice) {
  if (LinkObserver* o = observer_.load()) o->OnExchangeState(notice);
}

void LinkEngine::Notify(orvanta::IdentityNotice notice) {
  if (LinkObserver* o = observer_.load()) o->OnIdentity(notice);
}

// The texts are the kText constants; the observer gets them in the
// user's language.
void LinkEngine::Show(orvanta::MessageIcon icon, const char* text) {
  if (LinkObserver* o = observer_.load())
    WaitForPerson([&] { o->ShowMessage(icon, orvanta::text::UserText(text)); });
}

void LinkEngine::TellPortUnavailable() {
  if (LinkObserver* o = observer_.load()) WaitForPerson([&] { o->OnPortUnavailable(); });
}

bool LinkEngine::PromptPassword(LinkObserver& observer, std::string* password) {
  return WaitForPerson([&] { return observer.PromptPassword(password); });
}

// ---------------------------------------------------------------- channel

int LinkEngine::Open(const std::string& port, int baud, char parity, int dataBits, int stopBits) {
  std::lock_guard<std::mutex> hold(openLock_);
  if (!port.empty() && port != portName_) gprsSuspendedAt_ = kNoSuspension;
  if (!port.empty()) portName_ = port;
  device_->Close();
  const bool opened =
      !portName_.empty() && device_->Open(SerialDevicePath(portName_), SerialLineSettings{baud, parity, dataBits, stopBits});
  std::lock_guard<std::mutex> record(openErrorLock_);
  lastOpenError_ = opened || portName_.empty() ? PortOpenError{} : device_->LastOpenError();
  return opened ? 1 : 0;
}

int LinkEngine::Reopen() {
  const int open = Open({}, 57600, 'N', 8, 1);
  if (LinkObserver* o = observer_.load()) o->OnPortState(open == 1);
  return open;
}

int LinkEngine::Close() {
  std::lock_guard<std::mutex> hold(openLock_);
  device_->Close();
  return 1;
}

bool LinkEngine::IsOpen() const { return device_->IsOpen(); }

PortOpenError LinkEngine::LastOpenError() const {
  std::lock_guard<std::mutex> hold(openErrorLock_);
  return lastOpenError_;
}

std::optional<std::chrono::steady_clock::time_point> LinkEngine::GprsSuspendedAt() const {
  const int64_t at = gprsSuspendedAt_.load();
  if (at == kNoSuspension) return std::nullopt;
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(at));
}

bool LinkEngine::SendFrame(bool showErrors) {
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
  const auto* text = reinterpret_cast<const uint8_t*>(LastFrameData(link_));
  if (!device_->Write(text, LastFrameLength(link_))) {
    recorder_.NotePortFailure();
    Close();
    Reopen();
    // A silent exchange (the keep-alive poll) leaves it to its caller to
    // tell the user, without stopping on a message.
    if (showErrors) TellPortUnavailable();
    return false;
  }
  bytesSent_ += LastFrameLength(link_);
  return true;
}

LinkEngine::ReadResult LinkEngine::ReadAvailable() {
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
    const size_t room = kReceiveRingSize - RingCount(&link_->ring);
    const size_t want = std::min<size_t>({size_t(queued), sizeof buffer, room ? room : kReceiveRingSize});
    const long n = device_->Read(buffer, want);
    if (n < 0) {
      result.statusFailed = true;
      return result;
    }
    if (n == 0) return result;
    const uint32_t damagedBefore = link_->damagedFrames;
    ReceiveBytes(link_, buffer, size_t(n));
    damagedFrames_ += link_->damagedFrames - damagedBefore;
    result.bytes += size_t(n);
    bytesReceived_ += uint64_t(n);
  }
}

int LinkEngine::ReportLinkFailure(bool portError, bool show) {
  int reopened = IsOpen() ? 1 : 0;
  if (!IsOpen()) reopened = Reopen();
  if (portError) {
    if (show) TellPortUnavailable();
    return 0;
  }
  if (show) Show(orvanta::MessageIcon::kError, kTextNoAnswer);
  return reopened;
}

// ----------------------------------------------------------------- engine

orvanta::LineCounters LinkEngine::Counters() const {
  return {bytesSent_.load(), bytesReceived_.load(), damagedFrames_};
}

int LinkEngine::EndExchange(int result, bool sentOnly) {
  recorder_.End(result, Counters(), portName_, sentOnly);
  return result;
}

LinkEngine::AttemptScope::AttemptScope(LinkEngine& port, int attempt)
    : port_(port), previous_(port.recorder_.Attempt()) {
  port_.recorder_.SetAttempt(attempt);
}

LinkEngine::AttemptScope::~AttemptScope() { port_.recorder_.SetAttempt(previous_); }

LinkEngine::ExchangeScope::ExchangeScope(LinkEngine& port, uint32_t mask) : port_(port) {
  port_.BeginExchange(mask);
}

LinkEngine::ExchangeScope::~ExchangeScope() {
  if (!finished_) port_.recorder_.Abandon();
}

int LinkEngine::ExchangeScope::Finish(int result) {
  if (finished_) return result;
  finished_ = true;
  return port_.EndExchange(result);
}

int LinkEngine::Transact(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  BeginExchange(mask);
  const int r = RunTransaction(timeoutMs, mask, showErrors, allowPrompt);
  if (r > 0 && (mask & CodeMask(kCodeSuspendGprs)))
    gprsSuspendedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
  return EndExchange(r);
}

int LinkEngine::SendWithoutReply(uint32_t mask) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  BeginExchange(mask);
  BuildRequest(link_, mask);
  return EndExchange(SendFrame() ? 1 : kWriteFailed, /*sentOnly=*/true);
}

int LinkEngine::RunTransaction(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  for (int answered = 0;; ++answered) {
    Notify(orvanta::ExchangeNotice::kStarted);
    BuildRequest(link_, mask);
    if (!SendFrame(showErrors)) {
      Notify(orvanta::ExchangeNotice::kFailed);
      return kWriteFailed;
    }
    const int r = WaitReply(timeoutMs, &mask, 1, showErrors, allowPrompt);
    if (r != kResend) {
      Notify(r > 0 ? orvanta::ExchangeNotice::kSucceeded : orvanta::ExchangeNotice::kFailed);
      return r;
    }
    if (answered + 1 >= kMaxChallengeRepeats) {
      // A controller that challenges every request: give up as an authorization failure.
      Notify(orvanta::IdentityNotice::kAuthorizationFailed);
      if (showErrors) Show(orvanta::MessageIcon::kWarning, kTextAuthError);
      Notify(orvanta::ExchangeNotice::kFailed);
      return kAuthFailed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

int LinkEngine::MatchedMask(const uint32_t* masks, int count) const {
  for (int i = 0; i < count; ++i)
    if (link_->replyFlags & masks[i]) return i + 1;
  return 0;
}

int LinkEngine::FailWait(bool showErrors) {
  Close();
  // A port that cannot be opened again has gone (a pulled USB adapter): that
  // is what the user is told, not a controller that does not answer.
  if (Reopen() != 1) {
    recorder_.NotePortFailure();
    if (showErrors) TellPortUnavailable();
    return kNoReply;
  }
  if (showErrors) Show(orvanta::MessageIcon::kError, kTextNoAnswer);
  return kNoReply;
}

int LinkEngine::WaitReply(int timeoutMs, const uint32_t* masks, int count, bool showErrors, bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  if (!IsOpen()) {
    recorder_.NotePortFailure();
    return kNoReply;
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
      while (!matched && DispatchPending(link_)) matched = MatchedMask(masks, count);
      if (matched) {
        // A challenge names the controller's own ID: the identity the front
        // end is told of is then the one read, never the default.
        if (masks[matched - 1] & kFlagChallenge) deviceId_.store(link_->currentId);
        link_->replyFlags = 0;
        Notify(orvanta::IdentityNotice::kAnswered);
        return matched;
      }
      if (link_->replyFlags & kFlagChallenge) {
        const int auth = Authorize(allowPrompt);
        if (auth == kAuthorizeAnswered) return kResend;
        if (auth == kAuthorizeRefused) {
          Notify(orvanta::IdentityNotice::kAuthorizationFailed);
          if (showErrors) Show(orvanta::MessageIcon::kWarning, kTextAuthError);
          return kAuthFailed;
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

int LinkEngine::WaitMask(int timeoutMs, uint32_t mask, bool showErrors, bool allowPrompt) {
  return WaitReply(timeoutMs, &mask, 1, showErrors, allowPrompt);
}

int LinkEngine::AnswerChallenge() {
  BuildRequest(link_, kMaskAnswer);
  if (!SendFrame()) return kAuthorizeLinkFailed;
  // This challenge is answered. Left set, its flag would make the first
  // partial read of the resent request's reply answer it once more, and the
  // controller, no longer waiting for an answer, would ignore that.
  link_->replyFlags &= ~kFlagChallenge;
  deviceId_.store(link_->currentId);
  return kAuthorizeAnswered;
}

int LinkEngine::Authorize(bool allowPrompt) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  if (AuthState(link_) != 3) return AnswerChallenge();
  LinkObserver* observer = observer_.load();
  std::string password;
  if (!allowPrompt || !observer || !PromptPassword(*observer, &password)) return kAuthorizeRefused;
  for (;;) {
    MakeKey(password, keys_.passwordKey);
    // Start the link afresh under the new key; the caller's request
    // parameters survive, so the repeated request carries the same values.
    const RequestParameters request = link_->request;
    InitLink(link_, &keys_, firmware_, firmwareSize_);
    link_->request = request;
    // A request the controller cannot read provokes a new challenge.
    BuildRequest(link_, kMaskConfigRead);
    if (!SendFrame()) return kAuthorizeLinkFailed;
    const uint32_t challenge = kFlagChallenge;
    if (WaitReply(500, &challenge, 1, true, true) == kNoReply) {
      Show(orvanta::MessageIcon::kNone, kTextNoLink);
      return kAuthorizeLinkFailed;
    }
    const int state = AuthState(link_);
    if (state == 0 || state == 2) {
      if (LinkObserver* o = observer_.load()) o->OnPasswordChanged(password);
      return AnswerChallenge();
    }
    if (!PromptPassword(*observer, &password)) return kAuthorizeRefused;
  }
}

int LinkEngine::WaitAuthorization(int timeoutMs) {
  std::lock_guard<std::recursive_mutex> hold(engine_);
  const uint32_t challenge = kFlagChallenge;
  ExchangeScope exchange(*this, challenge);
  const int waited = WaitReply(timeoutMs, &challenge, 1, false, true);
  if (waited <= 0) {
    exchange.Finish(waited);
    return 0;
  }
  const int auth = Authorize(true);
  if (auth == kAuthorizeAnswered) {
    Notify(orvanta::IdentityNotice::kAnswered);
    exchange.Finish(1);
    return 1;
  }
  if (auth == kAuthorizeRefused) Notify(orvanta::IdentityNotice::kAuthorizationFailed);
  exchange.Finish(auth == kAuthorizeRefused ? kAuthFailed : kNoReply);
  return 0;
}

}  // namespace orvanta
