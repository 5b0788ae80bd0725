#include "firmware/firmware_image.h"

#include <cstring>

#include "firmware/firmware_file.h"
#include "firmware/md5.h"
#include "link/crc.h"
#include "link/wire_fields.h"

std::vector<uint8_t> OVDRV_MakeFirmwareImage(uint32_t versionWord, uint32_t buildTime, std::vector<uint8_t> image) {
  const size_t blocks = (image.size() + OVDRV_FIRMWARE_BLOCK_SIZE - 1) / OVDRV_FIRMWARE_BLOCK_SIZE;
  image.resize(blocks * OVDRV_FIRMWARE_BLOCK_SIZE, 0xFF);
  std::vector<uint8_t> file(OVDRV_FIRMWARE_HEADER_SIZE, 0);
  OVDRV_PutLe32(file.data(), uint32_t(blocks));
  OVDRV_Md5Digest(image.data(), image.size(), file.data() + 4);
  OVDRV_PutLe32(file.data() + 20, OVDRV_Crc32(file.data(), 20));
  OVDRV_PutLe32(file.data() + 24, versionWord);
  OVDRV_PutLe32(file.data() + 28, buildTime);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}
