// Firmware images of any content and length. Each input is checked as it is
// and once more with a correct header CRC, so that the block count and digest
// checks are reached as well.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/firmware_file.h"
#include "link/crc.h"

using namespace orvanta;

namespace {

void CheckOne(const uint8_t* image, size_t size) {
  char text[kFirmwareVersionTextSize];
  std::memset(text, 'x', sizeof text);
  int kind = 7;
  const bool ok = CheckFirmware(image, size, text, &kind);
  // Without a buffer nothing is written; with one, text and kind always are.
  if (image == nullptr) return;
  if (!std::memchr(text, 0, sizeof text)) std::abort();
  if (kind < -1 || kind > 2) std::abort();
  if (ok) {
    FirmwareHeader header;
    if (!ReadFirmwareHeader(image, size, &header)) std::abort();
    // Every block the header names lies within the loaded bytes.
    if (!FirmwareBlock(image, size, header.blockCount)) std::abort();
  }
  for (uint32_t k : {0u, 1u, 1023u, 1024u, 0xFFFFFFFFu}) {
    const uint8_t* block = FirmwareBlock(image, size, k);
    if (block && (block < image || block + kFirmwareBlockSize > image + size)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kFirmwareBufferSize) return -1;
  // A heap copy of exactly `size` bytes lets the address sanitizer catch any
  // read beyond the loaded bytes.
  std::vector<uint8_t> image(data, data + size);
  CheckOne(image.data(), image.size());
  if (size >= 24) {
    const uint32_t crc = Crc32(image.data(), 20);
    for (int i = 0; i < 4; ++i) image[20 + size_t(i)] = uint8_t(crc >> (8 * i));
    CheckOne(image.data(), image.size());
  }
  return 0;
}
