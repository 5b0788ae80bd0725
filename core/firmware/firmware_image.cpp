/*
 * Builds the digest and the CRC in the order the header needs: the CRC covers bytes 0-19, so the
 * block count and the digest must be in place before it.
 */
#include "firmware/firmware_image.h"

#include <cstring>

#include "firmware/firmware_file.h"
#include "firmware/md5.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace orvanta {

std::vector<uint8_t> MakeFirmwareImage(uint32_t versionWord, uint32_t buildTime, std::vector<uint8_t> image) {
  // Rounds up: 129 bytes make 2 blocks, while an empty image makes 0, a count CheckFirmware
  // rejects.
  const size_t blocks = (image.size() + kFirmwareBlockSize - 1) / kFirmwareBlockSize;
  image.resize(blocks * kFirmwareBlockSize, 0xFF);
  std::vector<uint8_t> file(kFirmwareHeaderSize, 0);
  PutLe32(file.data(), uint32_t(blocks));
  Md5Digest(image.data(), image.size(), file.data() + 4);
  PutLe32(file.data() + 20, Crc32(file.data(), 20));
  PutLe32(file.data() + 24, versionWord);
  PutLe32(file.data() + 28, buildTime);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

}  // namespace orvanta
