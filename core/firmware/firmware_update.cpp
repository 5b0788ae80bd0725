#include "firmware/firmware_update.h"

#include <algorithm>
#include <cstring>

#include "controller/operations.h"
#include "firmware/firmware_file.h"
#include "link/commands.h"

namespace orvanta {

int FirmwareUpdate::Exchange(int code) {
  auto hold = port_.Lock();
  LinkContext* link = port_.Link();
  const uint32_t mask = CodeMask(code);
  LinkEngine::ExchangeScope exchange(port_, mask);
  int timeout = 300;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A frame whose blocks the controller could not read (it challenged
    // instead) must not count as sent: the repeat carries the same blocks.
    const OutgoingFirmware before = link->fw;
    BuildRequest(link, mask);
    if (!port_.SendFrame()) return exchange.Finish(kWriteFailed);
    const int r = port_.WaitMask(timeout, mask, true, true);
    if (r != kResend) return exchange.Finish(r);
    link->fw.fwNextBlock = before.fwNextBlock;
    link->fw.fwPercent = before.fwPercent;
    link->fw.fwFlags = before.fwFlags;
    timeout = 500;
  }
  return exchange.Finish(kAuthFailed);
}

int FirmwareUpdate::ReadTransferState() { return Exchange(kCodeFirmwareState); }

int FirmwareUpdate::SendNextBlocks() {
  if (Exchange(kCodeFirmwareBlocks) <= 0) return -1;
  auto hold = port_.Lock();
  return port_.Link()->fw.fwPercent;
}

bool FirmwareUpdate::ControllerRunsTheImage() {
  auto hold = port_.Lock();
  const LinkContext* link = port_.Link();
  FirmwareHeader header{};
  if (!ReadFirmwareHeader(link->fw.fwImage, link->fw.fwImageSize, &header)) return false;
  uint8_t version[4];
  DecodeFirmwareVersion(header.versionWord, version);
  return std::memcmp(version, link->rx.version, sizeof version) == 0;
}

void FirmwareUpdate::AnnounceRestart(const Options& options) {
  if (restartAnnounced_) return;
  restartAnnounced_ = true;
  if (options.progress) options.progress(100);
  if (options.restarting) options.restarting();
}

FirmwareUpdateOutcome FirmwareUpdate::Confirmed(const Options& options) {
  if (options.suspendGprs && SuspendGprs(port_) <= 0) return FirmwareUpdateOutcome::Unconfirmed;
  return FirmwareUpdateOutcome::Done;
}

FirmwareUpdateOutcome FirmwareUpdate::Run(const Options& options) {
  restartAnnounced_ = false;
  const int allowed = std::max(1, options.failuresWithoutProgress);
  int failures = 0;
  uint32_t held = 0;  // the most blocks the controller has said it holds
  if (ReadTransferState() > 0) held = port_.Link()->rx.transfer.heldBlocks;  // sets the starting block
  if (options.started) options.started(TakeTransferSnapshot(port_));
  for (;;) {
    const int percent = SendNextBlocks();
    if (percent >= 0 && options.blocksSent) options.blocksSent(TakeTransferSnapshot(port_));
    if (percent == 100) {
      AnnounceRestart(options);
      if (port_.WaitAuthorization(kConfirmTimeout) != 1) return FirmwareUpdateOutcome::Unconfirmed;
      return Confirmed(options);
    }
    if (percent >= 0) {
      failures = 0;
      if (options.progress) options.progress(percent);
    } else {
      // The frame, its acknowledgement or the session was lost; only the
      // controller knows which blocks it kept.
      const bool lastBlocksSent = port_.Link()->fw.fwFlags & kFwAllPacked;
      for (;;) {
        if (++failures >= allowed) return FirmwareUpdateOutcome::Failed;
        if (ReadTransferState() > 0) break;
        // Silence after the last blocks: the controller may be restarting
        // with them, deaf until it announces itself.
        if (lastBlocksSent && !restartAnnounced_) {
          AnnounceRestart(options);
          if (port_.WaitAuthorization(kConfirmTimeout) == 1) return Confirmed(options);
        }
      }
      const uint32_t now = port_.Link()->rx.transfer.heldBlocks;
      if (lastBlocksSent && now == 0 && ControllerRunsTheImage()) {
        // It has already restarted with the new image; its challenge was
        // answered on the way to this state.
        AnnounceRestart(options);
        return Confirmed(options);
      }
      if (now > held) {
        held = now;
        failures = 0;
      }
    }
    // Checked between two frames without pausing the transfer.
    if (options.abort && options.abort()) return FirmwareUpdateOutcome::Aborted;
  }
}

}  // namespace orvanta
