#pragma once
// What a window shows of a firmware transfer: the link's transfer state taken
// as one copy, the block a transfer resumes from, and its rate and remaining
// time. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>

#include "link/serial/link_engine.h"

namespace orvanta {

struct FirmwareTransferSnapshot {
  uint8_t controllerVersion[4] = {};
  uint8_t flags = 0;       // fwFlags
  uint8_t percent = 0;     // fwPercent
  uint32_t nextBlock = 0;  // fwNextBlock
  uint32_t totalBlocks = 0;  // T = N + 1 of the loaded image; 0 when it is damaged
};

// Copies the transfer state while the engine is held.
FirmwareTransferSnapshot TakeTransferSnapshot(LinkEngine& port);

// "Передача продолжается с блока k из T" when the controller already holds
// blocks of this image (the transfer resumes), nothing when it starts at 0.
std::optional<std::string> ResumeText(const FirmwareTransferSnapshot& start);

// Rate and remaining time from the blocks sent since the transfer started.
class TransferRate {
 public:
  void Start(uint32_t nextBlock, uint32_t totalBlocks, double seconds);
  void Update(uint32_t nextBlock, double seconds);

  // Image bytes (128 a block) a second; nullopt until a block has gone.
  std::optional<double> BytesPerSecond() const;
  // Seconds the remaining blocks take at that rate; nullopt until known.
  std::optional<double> RemainingSeconds() const;

 private:
  uint32_t startBlock_ = 0;
  uint32_t block_ = 0;
  uint32_t total_ = 0;
  double startSeconds_ = 0;
  double seconds_ = 0;
};

// "12.3 КБ/с, осталось 0:42"; empty until the rate is known.
std::string TransferRateText(const TransferRate& rate);

}  // namespace orvanta
