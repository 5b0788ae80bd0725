#include "firmware/firmware_update.h"

#include "controller/operations.h"
#include "link/commands.h"

int CFirmwareUpdate::Exchange(int code) {
  auto hold = port_.Lock();
  OVDRV_Link_t* link = port_.Link();
  const uint32_t mask = OVDRV_Mask(code);
  int timeout = 300;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A frame whose blocks the controller could not read (it challenged
    // instead) must not count as sent: the repeat carries the same blocks.
    const OVDRV_FirmwareTransfer_t before = link->fw;
    OVDRV_BuildRequest(link, mask);
    if (!port_.SendFrame()) return OVDRV_WRITE_FAILED;
    const int r = port_.WaitMask(timeout, mask, true, true);
    if (r != OVDRV_RESEND) return r;
    link->fw.fwNextBlock = before.fwNextBlock;
    link->fw.fwPercent = before.fwPercent;
    link->fw.fwFlags = before.fwFlags;
    timeout = 500;
  }
  return OVDRV_AUTH_FAILED;
}

int CFirmwareUpdate::ReadTransferState() { return Exchange(OVDRV_CODE_FIRMWARE_STATE); }

int CFirmwareUpdate::SendNextBlocks() {
  if (Exchange(OVDRV_CODE_FIRMWARE_BLOCKS) <= 0) return -1;
  auto hold = port_.Lock();
  return port_.Link()->fw.fwPercent;
}

FirmwareUpdateOutcome CFirmwareUpdate::Run(const Options& options) {
  ReadTransferState();  // sets the starting block
  for (;;) {
    const int percent = SendNextBlocks();
    if (percent < 0) return FirmwareUpdateOutcome::Failed;
    if (options.progress) options.progress(percent);
    if (percent == 100) {
      if (options.restarting) options.restarting();
      if (port_.WaitAuthorization(kConfirmTimeout) != 1) return FirmwareUpdateOutcome::Unconfirmed;
      if (options.suspendGprs && SuspendGprs(port_) <= 0) return FirmwareUpdateOutcome::Unconfirmed;
      return FirmwareUpdateOutcome::Done;
    }
    // Checked between two frames without pausing the transfer.
    if (options.abort && options.abort->load()) return FirmwareUpdateOutcome::Aborted;
  }
}
