/*
 * Plays the controller's end of the link in memory, exchanging frame text with the program under
 * test. Challenge starts a handshake, Take opens the program's answer and stores the session key,
 * and from then on Take can read requests and Reply can seal items with that key. The key, the
 * random bytes and the session are shared by these calls, so an answer has to be taken before the
 * next Challenge changes the random bytes.
 */
#pragma once
// A minimal controller for the link tests: challenges, opens the program's
// answer and requests, and seals replies.
#include <cstring>
#include <string>
#include <vector>

#include "link/frame.h"
#include "link/peer.h"
#include "link/security.h"

namespace orvanta {

class TestController {
 public:
  using Bytes = std::vector<uint8_t>;

  explicit TestController(const std::string& password = "", uint16_t id = 4) : id_(id) {
    SetPassword(password);
    for (int i = 0; i < 16; ++i) random_[i] = uint8_t(0x30 + 7 * i);
  }

  // Replaces the key for later handshakes and leaves a running session as it is.
  void SetPassword(const std::string& password) { MakeKey(password, key_); }
  // Clears just the flag, so Take reports requests as unreadable. The session bytes remain, and
  // Reply, which doesn't check the flag, still seals with them.
  void ForgetSession() { hasSession_ = false; }
  bool HasSession() const { return hasSession_; }
  const uint8_t* SessionKey() const { return session_; }
  uint32_t versionWord = 0x0F020304;

  std::string Challenge() {
    // Makes each challenge differ from the one before; Take needs the same bytes to open the
    // answer.
    ++random_[0];
    uint8_t frame[kAuthFrame];
    PeerChallenge(key_, random_, id_, versionWord, frame);
    return Text(kAuthStart, frame, sizeof frame);
  }

  enum class Got { Request, Answer, BadAnswer, Unreadable, Nothing };

  // Takes the program's frame text; a request's plain items go to `items`.
  Got Take(const std::string& text, Bytes* items = nullptr) {
    // The ring is new on each call, so the text must hold a whole frame; nothing is carried over
    // from an earlier call.
    ReceiveRing ring{};
    if (!RingPut(&ring, reinterpret_cast<const uint8_t*>(text.data()), text.size())) return Got::Nothing;
    uint8_t out[kMaxDecoded];
    size_t length = 0;
    const int kind = ScanFrameFrom(&ring, kFromProgram, out, &length);
    if (kind == kScanAuth) {
      // The length is tested first, so a short frame is never handed on to be opened.
      if (length != 2 + kAuthBody || !PeerOpenAnswer(key_, random_, out + 2, session_))
        return Got::BadAnswer;
      hasSession_ = true;
      return Got::Answer;
    }
    if (kind != kScanData) return Got::Nothing;
    if (!hasSession_) return Got::Unreadable;
    // Decrypts in place behind the two leading bytes. The usable length still includes any padding
    // after the items.
    const int usable = UnsealWithKey(session_, out + 2, length - 2);
    if (usable < 0) return Got::Unreadable;
    if (items) items->assign(out + 2, out + 2 + usable);
    return Got::Request;
  }

  std::string Reply(const Bytes& items) {
    Bytes frame(PaddedLength(items.size()) + 4);
    const uint8_t fill[16] = {};
    const size_t n = PeerDataFrame(session_, fill, id_, items.data(), items.size(), frame.data());
    return Text(kDataStart, frame.data(), n);
  }

  static std::string Text(char start, const uint8_t* bytes, size_t n) {
    FrameText text{};
    FormatFrame(&text, start, bytes, n);
    return std::string(text.text, text.length);
  }

 private:
  uint16_t id_;
  uint8_t key_[16];
  uint8_t random_[16];
  uint8_t session_[16] = {};
  bool hasSession_ = false;
};

}  // namespace orvanta
