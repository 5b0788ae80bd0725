#include "firmware/firmware_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "diagnostics/identity.h"
#include "firmware/md5.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {

// Header fields up to and including the build time.
constexpr size_t kVersionFieldsEnd = 32;
constexpr size_t kCrcCoveredBytes = 20;

void WriteVersionText(const FirmwareHeader& header, char* text, int* kind) {
  uint8_t v[4];
  const int k = DecodeFirmwareVersion(header.versionWord, v);
  ControllerTime built{};
  SecondsToTime(header.buildTime, &built);
  if (text) {
    std::memset(text, 0, kFirmwareVersionTextSize);
    std::snprintf(text, kFirmwareVersionTextSize, "%s (%02d/%02d/%04d %02d:%02d)",
                  FormatVersion(v).c_str(), built.day, built.month, built.year, built.hour, built.minute);
  }
  if (kind) *kind = k;
}

}  // namespace

bool ReadFirmwareHeader(const uint8_t* image, size_t size, FirmwareHeader* header) {
  if (image == nullptr || header == nullptr || size < kVersionFieldsEnd) return false;
  header->blockCount = GetLe32(image);
  std::memcpy(header->imageDigest, image + 4, sizeof header->imageDigest);
  header->headerCrc = GetLe32(image + 20);
  header->versionWord = GetLe32(image + 24);
  header->buildTime = GetLe32(image + 28);
  return true;
}

int DecodeFirmwareVersion(uint32_t versionWord, uint8_t version[4]) {
  return VersionFromWord(versionWord, version);
}

bool CheckFirmware(const uint8_t* image, size_t size, char* versionText, int* kind) {
  if (image == nullptr) return false;
  FirmwareHeader header{};
  if (!ReadFirmwareHeader(image, size, &header)) {
    if (versionText) std::memset(versionText, 0, kFirmwareVersionTextSize);
    if (kind) *kind = -1;
    return false;
  }
  WriteVersionText(header, versionText, kind);

  if (Crc32(image, kCrcCoveredBytes) != header.headerCrc) return false;
  // The block count comes from the file: it must name at least one block, fit
  // the firmware buffer and lie within the bytes actually loaded.
  const uint32_t n = header.blockCount;
  if (n == 0 || n > kFirmwareMaxBlocks) return false;
  const size_t imageBytes = size_t(n) * kFirmwareBlockSize;
  if (size < kFirmwareHeaderSize || size - kFirmwareHeaderSize < imageBytes) {
    return false;
  }
  uint8_t digest[kMd5Size];
  Md5Digest(image + kFirmwareHeaderSize, imageBytes, digest);
  return std::memcmp(digest, header.imageDigest, sizeof digest) == 0;
}

bool FirmwareSuitsController(int kind, uint8_t firmwareFirst, uint8_t controllerFirst) {
  // The receiver kind is compared as the program always did: the second
  // character of the version text ("m%02d...", so the first digit of the
  // first number) against the digit of the controller's first number / 10.
  // Below 100 that is the tens digit on both sides; a first number of 100 or
  // more gives its hundreds digit on the file's side, and no digit at all on
  // the controller's side.
  char text[8];
  std::snprintf(text, sizeof text, "m%02d", firmwareFirst);
  return kind == 0 && text[1] == char('0' + controllerFirst / 10);
}

const uint8_t* FirmwareBlock(const uint8_t* image, size_t size, uint32_t k) {
  if (image == nullptr || k > kFirmwareMaxBlocks) return nullptr;
  const size_t offset = size_t(k) * kFirmwareBlockSize;
  if (offset > size || size - offset < kFirmwareBlockSize) return nullptr;
  return image + offset;
}

FirmwareLoad LoadFirmwareFile(const std::filesystem::path& path, uint8_t* buffer,
                                          size_t capacity, size_t* loaded, orvanta::FileReadStatus* why) {
  if (buffer == nullptr || loaded == nullptr) return FirmwareLoad::ReadError;
  // No file larger than the firmware buffer is accepted, whatever room the
  // caller offers.
  const size_t limit = std::min(capacity, kFirmwareBufferSize);
  std::string content;
  const orvanta::FileReadStatus status = orvanta::ReadBoundedFile(path, limit, &content);
  if (why) *why = status;
  switch (status.error) {
    case orvanta::FileReadError::kNone: break;
    case orvanta::FileReadError::kTooLarge: return FirmwareLoad::TooLarge;
    case orvanta::FileReadError::kReadFailed: return FirmwareLoad::ReadError;
    default: return FirmwareLoad::CannotOpen;
  }
  std::memcpy(buffer, content.data(), content.size());
  std::memset(buffer + content.size(), 0, capacity - content.size());
  *loaded = content.size();
  return FirmwareLoad::Ok;
}

}  // namespace orvanta
