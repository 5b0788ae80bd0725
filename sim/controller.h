#pragma once
// The simulated controller: bytes from the program in, bytes to the program
// out, driven by a clock the caller supplies. It answers as the controller
// does: a challenge under its key for what it cannot open, one reply frame per
// readable request with an item for every request item it understands, in
// request order, its configuration, status, statistics, reports and the
// firmware transfer. Not thread-safe: a host serialises the calls.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/devcfg.h"
#include "config/wire_blocks.h"
#include "diagnostics/status.h"
#include "link/aes.h"
#include "link/commands.h"
#include "link/frame.h"
#include "sim/clock.h"
#include "sim/firmware_receiver.h"
#include "sim/live_state.h"
#include "sim/options.h"
#include "sim/random.h"
#include "sim/report_block_writer.h"
#include "sim/report_ring.h"
#include "sim/track.h"

namespace orvanta::sim {

// What went over the line, for tests.
struct Counters {
  uint64_t bytesIn = 0;
  uint64_t bytesOut = 0;
  uint32_t dataFrames = 0;       // "!" frames from the program that passed the frame check
  uint32_t requests = 0;         // of those, opened under the session key
  uint32_t unreadable = 0;       // ... not opened: answered with a challenge
  uint32_t challenges = 0;       // challenges sent, spontaneous ones included
  uint32_t answersAccepted = 0;  // authorization answers that established a session
  uint32_t answersRejected = 0;
  uint32_t replies = 0;          // reply data frames sent
  uint32_t silenced = 0;         // requests ignored on purpose
  uint32_t corrupted = 0;        // reply frames sent with one character changed
  uint32_t restarts = 0;         // sessions forgotten by a restart
  uint32_t frameErrors = 0;      // frames from the program dropped for their check or length
  uint32_t droppedWhileRestarting = 0;  // characters that arrived during a restart
  uint32_t reportBlocks = 0;     // report blocks sent
  uint64_t reportsSent = 0;      // reports in them
  uint32_t firmwareBlocks = 0;   // firmware blocks in readable requests, silenced ones and repeats included
  // Items of readable requests by request code, silenced ones included: which
  // requests reached the controller at all (a dry run sends no write).
  std::array<uint32_t, kCodeCount> itemsByCode{};
};

class Controller {
 public:
  Controller(const Options& options, const Clock& clock);
  ~Controller();

  // Characters from the program.
  void Receive(const uint8_t* bytes, size_t count);
  // Runs what is due by the clock: new reports, the restart after a firmware
  // update. Cheap when nothing is due.
  void Tick();
  // Clock time (ms) of the next thing Tick has to do; INT64_MAX when none.
  int64_t NextDueMs() const;
  // Characters for the program, in order; the queue is emptied.
  std::string TakeOutput();
  bool HasOutput() const { return !output_.empty(); }

  // Switches the fault options while running (the counts go on).
  void SetFaults(uint32_t corruptEvery, uint32_t silentEvery, uint32_t restartAfter, bool noise) {
    options_.corruptEvery = corruptEvery;
    options_.silentEvery = silentEvery;
    options_.restartAfter = restartAfter;
    options_.noise = noise;
  }

  // Inspection.
  const Options& Settings() const { return options_; }
  uint16_t Id() const { return id_; }
  const std::array<uint8_t, kKeySize>& Key() const { return key_; }
  uint32_t VersionWord() const { return versionWord_; }
  bool HasSession() const { return hasSession_; }
  bool Restarting() const { return restartAtMs_ != kNever; }
  uint32_t ControllerSeconds() const;
  const ReportRing& Reports() const { return ring_; }
  const std::array<uint8_t, kNetworkBlockSize>& NetworkBlock() const { return network_; }
  const std::array<uint8_t, kEventsBlockSize>& EventsBlock() const { return events_; }
  // The configuration record as the program reads it from the two blocks.
  DeviceConfig Config() const;
  ControllerStatus Status() const;
  ControllerStats Stats() const;
  const FirmwareReceiver& FirmwareTransfer() const { return firmware_; }
  // Images installed by completed updates, the last one last.
  const std::vector<std::vector<uint8_t>>& InstalledFirmware() const { return installed_; }
  const ReportBlockWriter& Modes() const { return blocks_; }
  const VehicleState& Vehicle() const { return track_->State(); }
  const Counters& Count() const { return counters_; }
  // The last test call ("+" in front for an international number), melody and volume.
  const std::string& LastCall() const { return lastCall_; }
  int LastMelody() const { return lastMelody_; }
  int LastVolume() const { return lastVolume_; }
  bool BatteryDisconnected() const { return batteryOff_; }

  // The live state set from outside (the control channel); the status
  // reports it in place of the track's.
  LiveState& Live() { return live_; }
  const LiveState& Live() const { return live_; }
  // Stores a report of the vehicle as it is now: the write pointer advances.
  void StoreReportNow();

  static constexpr int64_t kNever = INT64_MAX;

 private:
  class ReplyWriter;

  void ScanFrames();
  void OnDataFrame(const uint8_t* frame, size_t length);
  void OnAnswer(const uint8_t* frame, size_t length);
  void Dispatch(const uint8_t* payload, size_t length);
  void HandleItem(int code, const uint8_t* p, size_t size, ReplyWriter& reply);
  void ReportBlock(const uint8_t* p, ReplyWriter& reply);
  void SendChallenge();
  void SendReply(const uint8_t* items, size_t used);
  void Emit(char start, const uint8_t* bytes, size_t count, bool reply);
  void AppendNoise();
  void Restart();
  int64_t ElapsedMs() const { return clock_.NowMs() - startMs_; }

  Options options_;
  const Clock& clock_;
  int64_t startMs_;
  Random rng_;

  uint16_t id_;
  std::array<uint8_t, kKeySize> key_{};
  uint32_t versionWord_;

  // Security.
  bool hasSession_ = false;
  bool challengePending_ = false;
  uint8_t challengeRandom_[16] = {};
  uint8_t session_[kKeySize] = {};

  std::unique_ptr<ReceiveRing> rx_;
  std::string output_;
  Counters counters_;

  // Held data.
  std::array<uint8_t, kNetworkBlockSize> network_{};
  std::array<uint8_t, kEventsBlockSize> events_{};
  uint8_t serverCode_ = 0;  // byte 0 of the server block
  std::unique_ptr<TrackGenerator> track_;
  ReportRing ring_;
  ReportBlockWriter blocks_;
  FirmwareReceiver firmware_;
  std::vector<std::vector<uint8_t>> installed_;

  LiveState live_;
  // Live state the program changes.
  bool batteryOff_ = false;
  int64_t gprsSuspendedUntilMs_ = 0;
  std::string lastCall_;
  int lastMelody_ = -1;
  int lastVolume_ = -1;
  ControllerStats statsBase_{};
  int64_t operatingZeroMs_ = 0, gprsInZeroMs_ = 0, gprsOutZeroMs_ = 0;
  uint32_t operatingBase_ = 0, gprsInBase_ = 0, gprsOutBase_ = 0;

  // Timers.
  int64_t nextLiveMs_ = kNever;
  int64_t restartAtMs_ = kNever;
};

}  // namespace orvanta::sim
