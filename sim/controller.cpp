/*
 * Simulates the controller at the far end of the serial link. Receive puts incoming bytes in a
 * ring, ScanFrames cuts frames from it, and a frame that cannot be unsealed leads to a challenge
 * whose answer sets up the session. Requests that open go through Dispatch and HandleItem, which
 * change the stored state and collect one reply, and Emit appends its text to the output that
 * TakeOutput hands over. Tick does the work that depends on the clock: live reports and the
 * restart after new firmware. Status and Stats are computed on demand from the track, the clock
 * and the overrides.
 */
#include "sim/controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "config/defaults.h"
#include "config/text_fields.h"
#include "diagnostics/identity.h"
#include "diagnostics/status_encoder.h"
#include "link/commands.h"
#include "link/crc.h"
#include "link/peer.h"
#include "link/security.h"
#include "link/wire_fields.h"
#include "sim/request_items.h"

namespace orvanta::sim {
namespace {

constexpr uint8_t kReplyBit = 0x80;
// Items of one reply: the largest payload less its CRC-32.
constexpr size_t kReplyItemBudget = kMaxReplyPayload - 4;
constexpr size_t kMaxBlockReports = kMaxPoints;
constexpr int64_t kGprsSuspendMs = 10 * 60 * 1000;
constexpr size_t kMemoryReplyMax = 512;

const char kHex[] = "0123456789ABCDEF";

// Takes only 0-9 and upper-case A-F, the digits of kHex; anything else gives a meaningless number.
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The configuration the controller leaves the factory with.
DeviceConfig FactoryConfig() {
  DeviceConfig cfg{};
  SetDefaults(&cfg);
  std::memset(cfg.hangUpNumber, 0xFF, sizeof cfg.hangUpNumber);
  std::memset(cfg.smsNumber1, 0xFF, sizeof cfg.smsNumber1);
  std::memset(cfg.smsNumber2, 0xFF, sizeof cfg.smsNumber2);
  SetPhone(&cfg, PhoneField::SmsCenter, "79037011111");
  // The logging rules the stored track follows.
  cfg.log = (1u << 10) | (1u << 11) | (1u << 12);
  cfg.logMaxPeriod = kLogMaxPeriod;
  cfg.logDistance = kLogDistance;
  cfg.logCourse = kLogCourse;
  cfg.logMinPeriod = kLogMinPeriod;
  cfg.Hw_Mode = (1u << 11) | (1u << 28);  // freeze coordinates at rest; GPS
  return cfg;
}

// Rounds to the nearest step and clamps to a byte. On the supply scale a step is 0.126953125 V, so
// 13.8 V gives 108.7 and is stored as 109, while 40 V would be 315 and becomes 255.
uint8_t VoltsRaw(double volts, double perStep) {
  return uint8_t(std::clamp(std::lround(volts / perStep), 0L, 255L));
}

// The status as the live state set from outside changes it. `tcpUp`: what
// the track's GSM state gives for the TCP connection.
void ApplyLiveState(const LiveState& live, bool tcpUp, ControllerStatus* s) {
  if (live.ignition) {
    s->ignitionOn = *live.ignition == IgnitionLine::kOn;
    s->ignitionBreak = *live.ignition == IgnitionLine::kBroken;
  }
  if (live.inputs) s->inputs = uint8_t(*live.inputs & 0x1F);
  // The counter is 24 bits wide: 0xFFFFFF plus one added pulse wraps to 0.
  s->counter1 = (s->counter1 + live.addedPulses) & 0xFFFFFFu;
  if (live.motion) s->motionSensor = *live.motion;
  if (live.supplyVolts) s->extPowerRaw = VoltsRaw(*live.supplyVolts, 0.009765625 * 13);
  if (live.batteryVolts) s->batteryRaw = VoltsRaw(*live.batteryVolts, 0.009765625 * 4);
  if (live.charging) s->notCharging = !*live.charging;
  if (live.fix) {
    s->navFresh = *live.fix != FixKind::kNone;
    s->nav3D = *live.fix == FixKind::k3D;
    s->timeFromGps = s->navFresh;
  }
  if (live.latitude) s->latitude = *live.latitude;
  if (live.longitude) s->longitude = *live.longitude;
  if (live.antenna) s->antennaState = uint8_t(*live.antenna & 3);
  if (live.receiverPower) s->gpsPower = *live.receiverPower;
  for (int k = 0; k < 3; ++k) {
    bool* ok[3] = {&s->an1Ok, &s->an2Ok, &s->an3Ok};
    uint8_t* raw[3] = {&s->an1, &s->an2, &s->an3};
    if (live.sensorOk[k]) *ok[k] = *live.sensorOk[k];
    if (live.analogue[k]) *raw[k] = *live.analogue[k];
  }
  if (live.flashType) s->flashType = uint8_t(*live.flashType & 3);
  if (live.framOk) s->framOk = *live.framOk;

  uint8_t flags = s->gsmFlags;
  // The SIM state replaces the low four flag bits as a group, so it has to be set before
  // registration is worked out from them below.
  if (live.sim) {
    static constexpr uint8_t kSimBits[] = {0x01, 0x00, 0x03, 0x05, 0x09};
    flags = uint8_t((flags & ~0x0F) | kSimBits[int(*live.sim)]);
  }
  // Registration needs bit 0x01 set and bits 0x02 to 0x08 clear, whatever was asked for.
  // "registered on" with an absent SIM therefore still reports an unregistered modem.
  const bool registered = live.registered.value_or((flags & 0x10) != 0) && (flags & 0x01) && !(flags & 0x0E);
  flags = uint8_t(registered ? flags | 0x10 : flags & ~0x10);
  if (!registered) {
    s->csq = 99;
  } else if (live.signalDbm) {
    s->csq = *live.signalDbm == LiveState::kNoSignal ? 99 : uint8_t(std::clamp((113 + *live.signalDbm) / 2, 0, 31));
  }
  // The status carries the level as a positive number worked back from csq, so it moves in steps
  // of 2 dB: -72 dBm gives (113 - 72) / 2 = 20, which is reported as 73. A csq of 99 means
  // unknown.
  s->signalDbm = s->csq <= 31 ? uint8_t(113 - 2 * s->csq) : kSignalUnknown;
  TcpState tcp = live.tcp.value_or(tcpUp ? TcpState::kConnected : TcpState::kOff);
  // A connection cannot outlive registration, but the two error states are still shown without it.
  if (!registered && tcp == TcpState::kConnected) tcp = TcpState::kOff;
  static constexpr uint8_t kTcpBits[] = {0x00, 0x80, 0x20, 0x40};
  flags = uint8_t((flags & 0x1F) | kTcpBits[int(tcp)]);
  s->gsmFlags = flags;
}

}  // namespace

// The reply items of one request, within the reply payload's budget.
class Controller::ReplyWriter {
 public:
  size_t Room() const { return kReplyItemBudget - used_; }
  // An item that does not fit is left out whole, code byte included, so the reply never holds half
  // an item; a later, smaller one may still fit.
  bool Add(int code, const uint8_t* data, size_t size) {
    if (1 + size > Room()) return false;
    bytes_[used_++] = uint8_t(kReplyBit | code);
    if (size) std::memcpy(bytes_ + used_, data, size);
    used_ += size;
    return true;
  }
  // Room for `size` bytes after the code byte, written by the caller.
  uint8_t* Reserve(int code, size_t size) {
    if (1 + size > Room()) return nullptr;
    bytes_[used_] = uint8_t(kReplyBit | code);
    uint8_t* at = bytes_ + used_ + 1;
    used_ += 1 + size;
    return at;
  }
  // Gives back the tail of the latest Reserve. It is right only before another item is added,
  // because it just moves the end of the used bytes.
  void Shrink(size_t unused) { used_ -= unused; }
  const uint8_t* Bytes() const { return bytes_; }
  size_t Used() const { return used_; }

 private:
  uint8_t bytes_[kReplyItemBudget];
  size_t used_ = 0;
};

Controller::Controller(const Options& options, const Clock& clock)
    : options_(options),
      clock_(clock),
      startMs_(clock.NowMs()),
      rng_(options.seed ^ 0xA11CE5EEDull),
      id_(options.id),
      versionWord_(options.versionWord),
      rx_(std::make_unique<ReceiveRing>()),
      blocks_(options.seed) {
  MakeKey(options.password, key_.data());

  const DeviceConfig cfg = FactoryConfig();
  EncodeNetworkBlock(cfg, network_.data(), network_.size());
  EncodeEventsBlock(cfg, events_.data(), events_.size());
  serverCode_ = uint8_t((cfg.Hw_Mode >> 28) & 3);

  // The stored track ends shortly before the clock's start.
  const uint32_t reports = std::min<uint32_t>(options.reports, kRingSize);
  // The track begins 300 seconds per report before the clock's start. The inner min keeps the
  // unsigned subtraction from wrapping: with a start of 1000 and 10 reports it begins at 0.
  track_ = std::make_unique<TrackGenerator>(options.seed, options.clockStart - std::min(options.clockStart, reports * 300u));
  std::vector<WireRecord> history;
  history.reserve(reports);
  for (uint32_t i = 0; i < reports; ++i) history.push_back(track_->Next());
  const uint32_t last = history.empty() ? track_->State().seconds : history.back().time;
  // Moves the history so that its newest report lies 45 seconds before the clock's start: with a
  // start of 5000 and a last report at 1000 the shift is 3955, which puts that report at 4955. The
  // track gets the same shift, so later points follow on from the history.
  const int64_t shift = int64_t(options.clockStart) - 45 - last;
  track_->ShiftTime(shift);
  ring_.Reset(uint16_t(Random(options.seed).Below(kRingSize)));
  for (WireRecord& r : history) {
    r.time = uint32_t(int64_t(r.time) + shift);
    ring_.Append(r);
  }
  // At most kRingSize - 1 can be unread: a full ring's worth would put the read pointer on the
  // write pointer, the same position as nothing unread.
  const uint32_t unread = std::min({options.unread, ring_.Held(), kRingSize - 1});
  // The ring size is added before subtracting so that the unsigned value cannot go below zero. In
  // a ring of 1000, write pointer 5 with 20 unread gives 985.
  ring_.SetReadPointer(uint16_t((ring_.WritePointer() + kRingSize - unread) % kRingSize));

  Random stats(options.seed ^ 0x57A7ull);
  statsBase_.smsIn = uint16_t(stats.Between(10, 200));
  // At most 9 below smsIn, which is at least 10, so the result stays positive.
  statsBase_.smsDecoded = uint16_t(statsBase_.smsIn - stats.Between(0, 9));
  statsBase_.smsOut = uint16_t(stats.Between(20, 400));
  statsBase_.powerUps = uint16_t(stats.Between(3, 40));
  statsBase_.resets = uint16_t(stats.Between(0, 10));
  statsBase_.simChanges = uint16_t(stats.Between(1, 4));
  statsBase_.authErrors = 0;
  operatingBase_ = uint32_t(stats.Between(20000, 400000));
  gprsInBase_ = uint32_t(stats.Between(100000, 5000000));
  gprsOutBase_ = uint32_t(stats.Between(1000000, 50000000));

  // Live reports are scheduled only for a nonzero interval, because Tick advances by this interval
  // and its loop would not end with a step of zero.
  if (options.liveIntervalMs) nextLiveMs_ = clock.NowMs() + options.liveIntervalMs;
}

Controller::~Controller() = default;

uint32_t Controller::ControllerSeconds() const {
  return options_.clockStart + uint32_t(std::max<int64_t>(0, ElapsedMs()) / 1000);
}

// ---------------------------------------------------------------- receiving

void Controller::Receive(const uint8_t* bytes, size_t count) {
  if (live_.unplugged) return;  // nothing reaches a controller that is not there
  counters_.bytesIn += count;
  if (Restarting()) {
    counters_.droppedWhileRestarting += uint32_t(count);
    return;
  }
  // Input longer than the free room goes in piece by piece, with a scan after each piece to free
  // space for the next. With 100 bytes free and 250 arriving, the first 100 are stored and scanned
  // before the rest is looked at.
  while (count > 0) {
    size_t room = kReceiveRingSize - RingCount(rx_.get());
    if (room == 0) {
      // Only characters of no use can fill the whole ring: start afresh.
      std::memset(rx_.get(), 0, sizeof *rx_);
      room = kReceiveRingSize;
    }
    const size_t part = std::min(room, count);
    RingPut(rx_.get(), bytes, part);
    bytes += part;
    count -= part;
    ScanFrames();
  }
}

void Controller::ScanFrames() {
  uint8_t frame[kMaxDecoded];
  // A restart in the middle (firmware complete) leaves the rest unread.
  while (!Restarting()) {
    const uint16_t before = rx_->read;
    const bool wasFull = rx_->full;
    size_t length = 0;
    const int kind = ScanFrameFrom(rx_.get(), kFromProgram, frame, &length);
    if (kind == kScanNone) {
      // kScanNone can also mean that useless characters were skipped, so the loop goes on while
      // the ring has moved. The full flag is compared too: emptying a full ring brings the read
      // index back to where it was, and only the flag shows the change.
      if (rx_->read == before && rx_->full == wasFull) break;
      continue;
    }
    if (kind == kScanCrc || kind == kScanMalformed) {
      ++counters_.frameErrors;
      continue;
    }
    if (kind == kScanAuth) {
      OnAnswer(frame, length);
    } else if (length > 2) {  // length 2 is a short "[" frame: no effect
      OnDataFrame(frame, length);
    }
  }
}

void Controller::OnAnswer(const uint8_t* frame, size_t length) {
  if (!challengePending_) return;  // nothing was asked
  uint8_t session[kKeySize];
  // The session key is opened into a local buffer and copied only on success. After a rejected
  // answer the challenge stays pending, so a further answer to the same random bytes can still be
  // accepted.
  if (length == 2 + kAuthBody && PeerOpenAnswer(key_.data(), challengeRandom_, frame + 2, session)) {
    std::memcpy(session_, session, sizeof session_);
    hasSession_ = true;
    challengePending_ = false;
    ++counters_.answersAccepted;
  } else {
    ++counters_.answersRejected;
    ++statsBase_.authErrors;
  }
}

void Controller::OnDataFrame(const uint8_t* frame, size_t length) {
  ++counters_.dataFrames;
  uint8_t payload[kMaxDecoded];
  const size_t payloadLength = length - 2;
  std::memcpy(payload, frame + 2, payloadLength);
  // Without a session nothing can be unsealed, so the first request after a start or restart ends
  // in a challenge. The same happens when unsealing fails under an existing session, and
  // SendChallenge then drops that session.
  const int usable = hasSession_ ? UnsealWithKey(session_, payload, payloadLength) : -1;
  if (usable < 0) {
    ++counters_.unreadable;
    SendChallenge();
    return;
  }

  const uint32_t n = ++counters_.requests;
  bool silentCode = false;
  for (const RequestItem& item : SplitRequest(payload, size_t(usable))) {
    if (item.code >= 0 && item.code < kCodeCount) ++counters_.itemsByCode[size_t(item.code)];
    // The low seven bits hold the number of blocks less one: 0x84 counts as 5 blocks.
    if (item.code == kCodeFirmwareBlocks && item.size >= 1) counters_.firmwareBlocks += (item.params[0] & 0x7Fu) + 1;
    if (item.code == options_.silentCode) silentCode = true;
  }
  // A silenced request is not dispatched at all, so it changes nothing as well as getting no
  // reply. With silentEvery at 3, requests 3, 6 and 9 are dropped, yet they are counted and still
  // bring on the restart below.
  if (silentCode || (options_.silentEvery && n % options_.silentEvery == 0)) {
    ++counters_.silenced;
  } else {
    Dispatch(payload, size_t(usable));
  }
  if (options_.restartAfter && n % options_.restartAfter == 0) Restart();
}

// ---------------------------------------------------------------- requests

void Controller::Dispatch(const uint8_t* payload, size_t length) {
  ReplyWriter reply;
  // ID and key changes take effect after the acknowledgement has gone out
  // under the old ones.
  const uint16_t oldId = id_;
  const std::array<uint8_t, kKeySize> oldKey = key_;
  for (const RequestItem& item : SplitRequest(payload, length)) HandleItem(item.code, item.params, item.size, reply);

  const uint16_t newId = id_;
  const std::array<uint8_t, kKeySize> newKey = key_;
  // Only the ID is put back for sending, because the reply is sealed with the session key and does
  // not use key_.
  id_ = oldId;
  if (reply.Used() > 0) SendReply(reply.Bytes(), reply.Used());
  id_ = newId;
  // Setting the key already in use keeps the session alive.
  if (newKey != oldKey) {
    // The next request, still sealed under the old session, gets a challenge
    // under the new key.
    hasSession_ = false;
    challengePending_ = false;
  }
}

// Applies one item and adds its answer to the shared reply. The cases read p at fixed offsets, so
// it must hold the full parameters of its code; only the firmware case goes by size. Items run in
// order, so a read after a write in the same request returns the new data.
void Controller::HandleItem(int code, const uint8_t* p, size_t size, ReplyWriter& reply) {
  switch (code) {
    case kCodeWriteNetwork:
      std::memcpy(network_.data(), p, network_.size());
      reply.Add(code, nullptr, 0);
      break;
    case kCodeWriteEvents:
      std::memcpy(events_.data(), p, events_.size());
      reply.Add(code, nullptr, 0);
      break;
    case kCodeReadNetwork: reply.Add(code, network_.data(), network_.size()); break;
    case kCodeReadEvents: reply.Add(code, events_.data(), events_.size()); break;
    case kCodeStatus: {
      uint8_t block[kStatusBlockSize];
      reply.Add(code, block, EncodeStatus(Status(), block, sizeof block));
      break;
    }
    case kCodeOutputs: {
      const uint16_t word = Get16(p);
      uint8_t outputs = track_->State().outputs;
      // Each output has two bits: 0 switches it off, 1 switches it on, 2 and 3 leave it alone. The
      // word 0x3FD switches on the first output and keeps the other four, while 0x001 switches on
      // the first and turns the others off.
      for (int k = 0; k < 5; ++k) {
        const int command = (word >> (2 * k)) & 3;
        if (command == 0) outputs = uint8_t(outputs & ~(1u << k));
        if (command == 1) outputs = uint8_t(outputs | (1u << k));
      }
      track_->SetOutputs(outputs);
      if (word & (1u << 14)) track_->ResetCounter();
      reply.Add(code, nullptr, 0);
      break;
    }
    case kCodeTestCall: {
      const std::string digits = FormatPhoneBytes(p + 1);
      const uint8_t placed = IsCallableNumber(digits.c_str()) ? 1 : 0;
      // A number that cannot be called leaves the previous lastCall_ in place and is answered with
      // 0.
      if (placed) lastCall_ = ((p[0] & 0x80) ? "+" : "") + digits;
      reply.Add(code, &placed, 1);
      break;
    }
    case kCodeReportBlock: ReportBlock(p, reply); break;
    case kCodeFirmwareBlocks: {
      const FirmwareReceiver::Take take = firmware_.TakeBlocks(p, size);
      if (take == FirmwareReceiver::Take::Refused) break;  // no acknowledgement: the program asks for the state
      reply.Add(code, nullptr, 0);
      // The restart is only scheduled here, so the acknowledgement is sent first; Tick carries it
      // out when the delay has passed.
      if (take == FirmwareReceiver::Take::Complete) restartAtMs_ = clock_.NowMs() + options_.firmwareRestartDelayMs;
      break;
    }
    case kCodeFirmwareState: {
      const auto state = firmware_.State();
      reply.Add(code, state.data(), state.size());
      break;
    }
    case kCodeSetKey:
      std::memcpy(key_.data(), p, key_.size());
      reply.Add(code, nullptr, 0);
      break;
    case kCodeSetId:
      id_ = Get16(p);
      reply.Add(code, nullptr, 0);
      break;
    case kCodeDeleteReports: ring_.SetReadPointer(Get16(p)); break;  // no reply
    case kCodeBatteryOff:
      batteryOff_ = true;
      reply.Add(code, nullptr, 0);
      break;
    case kCodeMemory: {
      // A view of a memory page: a pattern made from the address.
      const uint8_t page = p[0];
      const uint32_t address = Get24(p + 1);
      uint8_t data[6 + kMemoryReplyMax];
      size_t n = 0;
      data[n++] = page;
      size_t length = 16;
      if (page < 16) {
        // The 7 is the code byte plus six bytes of page, address and length. With 300 bytes of
        // room at most 293 data bytes are sent, and the length field tells the number really sent.
        // Pages from 16 up have neither address nor length field, just 16 bytes after the page.
        length = std::min<size_t>({Get16(p + 4), kMemoryReplyMax, reply.Room() > 7 ? reply.Room() - 7 : 0});
        n = size_t(Put24(data + n, address) - data);
        n = size_t(Put16(data + n, uint16_t(length)) - data);
      }
      // On page 2 at address 16 the first bytes are 16 * 7 + 2 = 114 and then 121, so overlapping
      // reads of a page agree.
      for (size_t i = 0; i < length; ++i) data[n++] = uint8_t((address + i) * 7 + page);
      reply.Add(code, data, n);
      break;
    }
    case kCodeMelody:
      lastMelody_ = p[0];
      lastVolume_ = p[1];
      reply.Add(code, nullptr, 0);
      break;
    case kCodeStats: {
      uint8_t block[kStatsBlockSize];
      reply.Add(code, block, EncodeStats(Stats(), block, sizeof block));
      break;
    }
    case kCodeResetStats: {
      const uint32_t mask = Get32(p);
      const int64_t now = clock_.NowMs();
      if (mask & 0x001) statsBase_.smsIn = 0;
      if (mask & 0x002) statsBase_.smsOut = 0;
      if (mask & 0x004) statsBase_.smsDecoded = 0;
      if (mask & 0x008) statsBase_.powerUps = 0;
      if (mask & 0x010) statsBase_.resets = 0;
      // The traffic and operating-time counters grow with the clock, so a reset needs both a base
      // of 0 and a new zero point; with the base alone the time already elapsed would still be
      // counted.
      if (mask & 0x020) gprsInBase_ = 0, gprsInZeroMs_ = now - startMs_;
      if (mask & 0x040) gprsOutBase_ = 0, gprsOutZeroMs_ = now - startMs_;
      if (mask & 0x080) operatingBase_ = 0, operatingZeroMs_ = now - startMs_;
      if (mask & 0x100) statsBase_.simChanges = 0;
      if (mask & 0x200) statsBase_.authErrors = 0;
      reply.Add(code, nullptr, 0);
      break;
    }
    case kCodeTableA:
    case kCodeTableB: {
      // No calibration table is stored: three words and a count of 0, then
      // the one empty entry the layout keeps.
      const size_t entry = code == kCodeTableA ? 4 : 5;
      uint8_t data[3 + 8 + 5] = {};
      // The length word covers what follows it: 8 + 4 = 12 for table A and 8 + 5 = 13 for table B.
      Put16(data + 1, uint16_t(8 + entry));
      reply.Add(code, data, 3 + 8 + entry);
      break;
    }
    case kCodeLog: {
      // An empty event log: count 0, the selector, one record of zeros
      // (whose CRC-8 is 0, so it reads as intact).
      uint8_t data[3 + 2 + 15] = {};
      Put16(data + 1, 2 + 15);
      data[4] = p[0];
      reply.Add(code, data, sizeof data);
      break;
    }
    case kCodeSuspendGprs:
      // Until this time Status reports no TCP connection of its own accord; a repeated request
      // starts the ten minutes again.
      gprsSuspendedUntilMs_ = clock_.NowMs() + kGprsSuspendMs;
      reply.Add(code, nullptr, 0);
      break;
    case kCodeWriteServer:
      // The server code is kept outside the network block, so writing that block changes the
      // address and port but not this code.
      serverCode_ = uint8_t(p[0] & 3);
      std::memcpy(network_.data(), p + 1, 6);  // address and port lead the network block
      reply.Add(code, nullptr, 0);
      break;
    case kCodeReadServer: {
      uint8_t block[kServerBlockSize];
      block[0] = serverCode_;
      std::memcpy(block + 1, network_.data(), 6);
      reply.Add(code, block, sizeof block);
      break;
    }
    case kCode14:
    case kCode22:
    case kCode28: reply.Add(code, nullptr, 0); break;  // acknowledged, no effect
    default: break;  // 24 and 29: consumed without a reply
  }
}

void Controller::ReportBlock(const uint8_t* p, ReplyWriter& reply) {
  const uint16_t last = Get16(p);
  const uint16_t first = Get16(p + 2);
  // Code byte, unread count and at least the empty block.
  if (reply.Room() < 1 + 2 + 8) return;
  const ReportRange range = ring_.Resolve(first, last);
  const std::vector<WireRecord> records =
      ring_.Copy(range.first, std::min<uint32_t>(range.count, kMaxBlockReports));
  const size_t room = reply.Room() - 1;
  // Takes all the remaining room first, since the size of the block is known only after writing,
  // and then returns the rest. With 500 bytes of room, 499 are reserved after the code byte; a
  // block of 120 bytes gives back 377, so the item uses 123.
  uint8_t* data = reply.Reserve(kCodeReportBlock, room);
  Put16(data, ring_.UnreadCount());
  const EncodedBlock block = blocks_.Write(records.data(), records.size(), range.first, data + 2, room - 2);
  reply.Shrink(room - 2 - block.bytes);
  ++counters_.reportBlocks;
  counters_.reportsSent += block.records;
}

// ---------------------------------------------------------------- sending

void Controller::SendChallenge() {
  // The random bytes are kept because OnAnswer needs the same ones to open the answer; a new
  // challenge makes answers to an earlier one useless.
  rng_.Fill(challengeRandom_, sizeof challengeRandom_);
  uint8_t frame[kAuthFrame];
  PeerChallenge(key_.data(), challengeRandom_, id_, versionWord_, frame);
  hasSession_ = false;
  challengePending_ = true;
  ++counters_.challenges;
  // Sent with reply false, so a challenge is never corrupted, followed by noise or counted as a
  // reply.
  Emit(kAuthStart, frame, sizeof frame, false);
}

void Controller::SendReply(const uint8_t* items, size_t used) {
  uint8_t frame[2 + kMaxReplyPayload + 2];
  uint8_t fill[16];
  rng_.Fill(fill, sizeof fill);
  const size_t n = PeerDataFrame(session_, fill, id_, items, used, frame);
  Emit(kDataStart, frame, n, true);
}

void Controller::Emit(char start, const uint8_t* bytes, size_t count, bool reply) {
  FrameText text;
  FormatFrame(&text, start, bytes, count);
  std::string frame(text.text, text.length);
  if (reply) {
    const uint32_t n = ++counters_.replies;
    if (options_.corruptEvery && n % options_.corruptEvery == 0) {
      // One hexadecimal digit becomes another: the frame fails its CRC.
      const size_t at = 1 + rng_.Below(uint32_t(frame.size() - 3));
      // Adding 1 to 15 modulo 16 can never give the same digit: 7 with a draw of 4 becomes 12,
      // written C. The position chosen above leaves out the start character and the last two
      // characters.
      frame[at] = kHex[(HexValue(frame[at]) + 1 + int(rng_.Below(15))) % 16];
      ++counters_.corrupted;
    }
  }
  output_ += frame;
  counters_.bytesOut += frame.size();
  if (reply && options_.noise) AppendNoise();
}

// Line noise after a reply: stray characters (never a frame's start
// character), valid short frames, and at most one invalid one, whose checksum
// error ends the program's scan of what it has received so far.
void Controller::AppendNoise() {
  std::string noise;
  auto stray = [&](int n) {
    for (int i = 0; i < n; ++i) {
      char c;
      do c = char(rng_.Next() >> 56);
      while (c == kDataStart || c == kAuthStart || c == kShortStart);
      noise += c;
    }
  };
  auto shortFrame = [&](bool valid) {
    uint8_t b[3];
    rng_.Fill(b, 2);
    // The check byte is the sum of the two others less one, modulo 256: 0x10 and 0x20 give 0x2F.
    // An invalid frame adds 1 to 255 to that, so it cannot turn out valid by chance.
    b[2] = uint8_t(b[0] + b[1] - 1 + (valid ? 0 : 1 + rng_.Below(255)));
    char hex[2 * sizeof b];
    noise += kShortStart;
    noise.append(hex, size_t(HexEncode(hex, b, sizeof b) - hex));
    noise += '\r';
  };
  stray(rng_.Between(0, 8));
  // The valid frames come before the invalid one, since the program stops scanning at the checksum
  // error.
  for (int i = rng_.Between(0, 2); i > 0; --i) shortFrame(true);
  if (rng_.Chance(0.5)) shortFrame(false);
  stray(rng_.Between(0, 8));
  output_ += noise;
  counters_.bytesOut += noise.size();
}

// The swap leaves the output empty, so each byte is handed over once.
std::string Controller::TakeOutput() {
  std::string out;
  out.swap(output_);
  return out;
}

// ---------------------------------------------------------------- time

int64_t Controller::NextDueMs() const { return std::min(nextLiveMs_, restartAtMs_); }

void Controller::Tick() {
  const int64_t now = clock_.NowMs();
  // Catches up on every report missed since the last call, each stamped with its own due time.
  // With an interval of 1000 ms, a report due at 5000 and the clock at 7200, it stores those for
  // 5000, 6000 and 7000 and waits for 8000.
  while (nextLiveMs_ <= now) {
    ring_.Append(track_->At(options_.clockStart + uint32_t((nextLiveMs_ - startMs_) / 1000)));
    nextLiveMs_ += options_.liveIntervalMs;
  }
  if (restartAtMs_ <= now) {
    // The new firmware is in: restart with it and announce ourselves.
    installed_.push_back(firmware_.Bytes());
    versionWord_ = firmware_.VersionWord();
    firmware_.Reset();
    restartAtMs_ = kNever;
    Restart();
    SendChallenge();
  }
}

void Controller::StoreReportNow() { ring_.Append(track_->At(ControllerSeconds())); }

// Clears what a restart loses: session, pending challenge, received bytes, battery switch-off and
// GPRS suspension. Key, ID, settings, stored reports and output not yet taken remain, so a reply
// queued just before still goes out.
void Controller::Restart() {
  hasSession_ = false;
  challengePending_ = false;
  batteryOff_ = false;
  gprsSuspendedUntilMs_ = 0;
  std::memset(rx_.get(), 0, sizeof *rx_);
  ++counters_.restarts;
  ++statsBase_.powerUps;
  ++statsBase_.resets;
}

// ---------------------------------------------------------------- state

DeviceConfig Controller::Config() const {
  // The encoded blocks are the only stored settings, so this decodes them afresh and shows what
  // the last write left there.
  DeviceConfig cfg{};
  DecodeNetworkBlock(&cfg, network_.data(), network_.size());
  DecodeEventsBlock(&cfg, events_.data(), events_.size());
  return cfg;
}

ControllerStatus Controller::Status() const {
  const VehicleState& v = track_->State();
  const int64_t elapsed = std::max<int64_t>(0, ElapsedMs());
  ControllerStatus s{};
  VersionFromWord(versionWord_, s.version);
  s.controllerSeconds = ControllerSeconds();
  s.an1 = uint8_t(std::clamp(v.an1, 0.0, 255.0));
  s.an2 = uint8_t(std::clamp(v.an2, 0.0, 255.0));
  s.an3 = uint8_t(std::clamp(v.an3, 0.0, 255.0));
  // 13.8 V with the engine running, 12.5 V without; none when cut off.
  s.extPowerRaw = v.extPower ? uint8_t(v.ignition ? 109 : 98) : 0;
  // The level moves from 100 to 104 and back to 100, one step a minute.
  s.batteryRaw = batteryOff_ ? 0 : uint8_t(100 + (elapsed / 60000) % 5);
  s.motionSensor = v.moving;
  s.an1Ok = s.an2Ok = s.an3Ok = true;
  s.outputs = v.outputs;
  s.notCharging = batteryOff_ || !v.extPower;
  s.inputs = v.inputs;
  s.ignitionOn = v.ignition;
  s.ignitionBreak = v.ignitionBreak;
  s.counter1 = v.counter;
  s.navSeconds = s.controllerSeconds;
  s.navFresh = v.fixValid;
  s.nav3D = v.fix3D && v.fixValid;
  s.timeFromGps = v.fixValid;
  // Only the tenths digit goes here: a speed of 57.38 gives 573 % 10 = 3, and the whole 57 is
  // stored in speed.
  s.speedTenths = uint8_t(int(v.speed * 10) % 10);
  s.latitude = v.latitude;
  s.longitude = v.longitude;
  s.altitude = int16_t(v.altitude);
  // Gives an even course below 360: 91.5 becomes 90, and 360 wraps to 0.
  s.course = uint16_t(int(v.course / 2) % 180 * 2);
  s.speed = uint8_t(std::clamp(v.speed, 0.0, 255.0));
  s.readPointer = ring_.ReadPointer();
  s.writePointer = ring_.WritePointer();
  s.nmeaCount = uint8_t(elapsed / 1000);
  s.ubxCount = uint8_t(elapsed / 1000 * 3);
  s.gpsErrors = 0;
  s.gpsPower = true;
  s.antennaState = v.antennaOpen ? 3 : 0;
  s.gpsConfigError = 0;
  s.csq = v.gsmRegistered ? uint8_t(14 + (elapsed / 7000) % 9) : 99;
  s.berIndex = v.gsmRegistered ? 0 : 99;
  // A Q2686 module, version 644.03, announcing IMEI and SIM number.
  s.moduleWord = (1u << 31) | (1u << 28) | (1u << 27) | (1u << 26) | 64403u;
  if (options_.reportsImei) s.moduleWord |= 1u << 30;
  // Seeded anew on every call, so the IMEI and SIM number stay the same from one status to the
  // next.
  Random ids(options_.seed ^ 0x1DE7ull);
  std::snprintf(s.imei, sizeof s.imei, "35%06u%07u", ids.Below(1000000), ids.Below(10000000));
  // Replaces the text after the draws have been made, so setting an IMEI does not change the SIM
  // number drawn next.
  if (!options_.imei.empty()) std::snprintf(s.imei, sizeof s.imei, "%s", options_.imei.c_str());
  std::snprintf(s.simNumber, sizeof s.simNumber, "79%09u", ids.Below(1000000000));
  const bool tcp = v.gsmRegistered && clock_.NowMs() >= gprsSuspendedUntilMs_;
  s.gsmFlags = uint8_t(0x01 | (v.gsmRegistered ? 0x10 : 0) | (tcp ? 0x80 : 0));
  s.gsmFlags2 = 0;
  s.flashType = 2;
  s.framOk = true;
  s.navValid = true;
  // Comes last so that the values set from outside replace those of the track, and registration
  // and signal are settled from the finished flags.
  ApplyLiveState(live_, v.gsmRegistered && clock_.NowMs() >= gprsSuspendedUntilMs_, &s);
  return s;
}

ControllerStats Controller::Stats() const {
  const int64_t elapsed = std::max<int64_t>(0, ElapsedMs());
  ControllerStats s = statsBase_;
  // Operating time counts whole units of 30 seconds since the last reset: 95 seconds add 3. The
  // traffic figures below grow by 9 and 35 for each whole second.
  s.operatingTime = operatingBase_ + uint32_t((elapsed - operatingZeroMs_) / 30000);
  s.gprsIn = gprsInBase_ + uint32_t((elapsed - gprsInZeroMs_) / 1000 * 9);
  s.gprsOut = gprsOutBase_ + uint32_t((elapsed - gprsOutZeroMs_) / 1000 * 35);
  return s;
}

}  // namespace orvanta::sim
