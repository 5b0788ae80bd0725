/*
 * Reports how far and how fast a firmware transfer has come. TakeTransferSnapshot copies the
 * link's fields under the port's lock, so the texts can be made later without it. TransferRate
 * averages from the block and time given to Start, so blocks held before a resumed transfer do not
 * raise the speed.
 */
#include "firmware/transfer_progress.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fileio/number_text.h"
#include "firmware/firmware_file.h"
#include "text/user_language.h"

namespace orvanta {

FirmwareTransferSnapshot TakeTransferSnapshot(LinkEngine& port) {
  auto hold = port.Lock();
  const LinkContext& link = *port.Link();
  FirmwareTransferSnapshot snapshot;
  std::memcpy(snapshot.controllerVersion, link.rx.version, sizeof snapshot.controllerVersion);
  snapshot.flags = link.fw.fwFlags;
  snapshot.percent = link.fw.fwPercent;
  snapshot.nextBlock = link.fw.fwNextBlock;
  FirmwareHeader header{};
  // The count comes straight from the header, so it is used only when it is in range and the image
  // is not marked bad.
  if (ReadFirmwareHeader(link.fw.fwImage, link.fw.fwImageSize, &header) &&
      header.blockCount <= kFirmwareMaxBlocks && !(link.fw.fwFlags & kFwImageBad))
    snapshot.totalBlocks = header.blockCount + 1;
  return snapshot;
}

std::optional<std::string> ResumeText(const FirmwareTransferSnapshot& start) {
  if (start.nextBlock == 0 || start.totalBlocks == 0 || (start.flags & kFwMismatch)) return std::nullopt;
  return orvanta::text::UserFormat(OV_TEXT("Передача продолжается с блока %u из %u"), unsigned(start.nextBlock),
                                   unsigned(start.totalBlocks));
}

void TransferRate::Start(uint32_t nextBlock, uint32_t totalBlocks, double seconds) {
  startBlock_ = block_ = nextBlock;
  total_ = totalBlocks;
  startSeconds_ = seconds_ = seconds;
}

void TransferRate::Update(uint32_t nextBlock, double seconds) {
  block_ = nextBlock;
  seconds_ = seconds;
}

std::optional<double> TransferRate::BytesPerSecond() const {
  const double elapsed = seconds_ - startSeconds_;
  // Also covers a transfer that fell back to an earlier block, where the unsigned difference would
  // wrap.
  if (block_ <= startBlock_ || elapsed <= 0) return std::nullopt;
  // 7 blocks in 2 seconds give 7 * 128 / 2 = 448 bytes per second.
  return double(block_ - startBlock_) * kFirmwareBlockSize / elapsed;
}

std::optional<double> TransferRate::RemainingSeconds() const {
  const std::optional<double> rate = BytesPerSecond();
  if (!rate) return std::nullopt;
  // Stays at 0 if the position passes the total, instead of wrapping.
  const uint32_t left = total_ > block_ ? total_ - block_ : 0;
  return double(left) * kFirmwareBlockSize / *rate;
}

std::string TransferRateText(const TransferRate& rate) {
  const std::optional<double> bytes = rate.BytesPerSecond();
  const std::optional<double> remaining = rate.RemainingSeconds();
  if (!bytes || !remaining) return {};
  // Rounding comes before the split into minutes and seconds, so 59.7 seconds reads 1:00 and not
  // 0:60.
  const long seconds = std::lround(*remaining);
  char time[32];
  std::snprintf(time, sizeof time, "%ld:%02ld", seconds / 60, seconds % 60);
  return orvanta::text::UserFormat(OV_TEXT("%s КБ/с, осталось %s"), orvanta::FixedDecimal(*bytes / 1024.0, 1).c_str(),
                                   time);
}

}  // namespace orvanta
