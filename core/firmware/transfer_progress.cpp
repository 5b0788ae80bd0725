#include "firmware/transfer_progress.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fileio/number_text.h"
#include "firmware/firmware_file.h"
#include "text/user_language.h"

FirmwareTransferSnapshot TakeTransferSnapshot(CSerialPort& port) {
  auto hold = port.Lock();
  const OVDRV_Link_t& link = *port.Link();
  FirmwareTransferSnapshot snapshot;
  std::memcpy(snapshot.controllerVersion, link.rx.version, sizeof snapshot.controllerVersion);
  snapshot.flags = link.fw.fwFlags;
  snapshot.percent = link.fw.fwPercent;
  snapshot.nextBlock = link.fw.fwNextBlock;
  OVDRV_FirmwareHeader_t header{};
  if (OVDRV_ReadFirmwareHeader(link.fw.fwImage, link.fw.fwImageSize, &header) &&
      header.blockCount <= OVDRV_FIRMWARE_MAX_BLOCKS && !(link.fw.fwFlags & OVDRV_FW_IMAGE_BAD))
    snapshot.totalBlocks = header.blockCount + 1;
  return snapshot;
}

std::optional<std::string> ResumeText(const FirmwareTransferSnapshot& start) {
  if (start.nextBlock == 0 || start.totalBlocks == 0 || (start.flags & OVDRV_FW_MISMATCH)) return std::nullopt;
  return orvanta::text::UserFormat(OV_TEXT("Передача продолжается с блока %u из %u"), unsigned(start.nextBlock),
                                   unsigned(start.totalBlocks));
}

void CTransferRate::Start(uint32_t nextBlock, uint32_t totalBlocks, double seconds) {
  startBlock_ = block_ = nextBlock;
  total_ = totalBlocks;
  startSeconds_ = seconds_ = seconds;
}

void CTransferRate::Update(uint32_t nextBlock, double seconds) {
  block_ = nextBlock;
  seconds_ = seconds;
}

std::optional<double> CTransferRate::BytesPerSecond() const {
  const double elapsed = seconds_ - startSeconds_;
  if (block_ <= startBlock_ || elapsed <= 0) return std::nullopt;
  return double(block_ - startBlock_) * OVDRV_FIRMWARE_BLOCK_SIZE / elapsed;
}

std::optional<double> CTransferRate::RemainingSeconds() const {
  const std::optional<double> rate = BytesPerSecond();
  if (!rate) return std::nullopt;
  const uint32_t left = total_ > block_ ? total_ - block_ : 0;
  return double(left) * OVDRV_FIRMWARE_BLOCK_SIZE / *rate;
}

std::string TransferRateText(const CTransferRate& rate) {
  const std::optional<double> bytes = rate.BytesPerSecond();
  const std::optional<double> remaining = rate.RemainingSeconds();
  if (!bytes || !remaining) return {};
  const long seconds = std::lround(*remaining);
  char time[32];
  std::snprintf(time, sizeof time, "%ld:%02ld", seconds / 60, seconds % 60);
  return orvanta::text::UserFormat(OV_TEXT("%s КБ/с, осталось %s"), orvanta::FixedDecimal(*bytes / 1024.0, 1).c_str(),
                                   time);
}
