#pragma once
// Firmware files ("*.prg"): a 128-byte little-endian header followed by N
// image blocks of 128 bytes, held in the 131072-byte firmware buffer. Every
// function takes the number of bytes actually loaded and never looks beyond it.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fileio/bounded_file.h"
#include "link/controller_time.h"

namespace orvanta {

constexpr size_t kFirmwareBufferSize = 131072;
constexpr size_t kFirmwareBlockSize = 128;
constexpr size_t kFirmwareHeaderSize = 128;
// Image blocks that fit in the buffer behind the header.
constexpr uint32_t kFirmwareMaxBlocks =
    (kFirmwareBufferSize - kFirmwareHeaderSize) / kFirmwareBlockSize;
static_assert(kFirmwareMaxBlocks == 1023);
// Size of the version text buffer, terminator included.
constexpr size_t kFirmwareVersionTextSize = 64;

// The header fields the program reads (bytes 32-127 are passed on unread).
struct FirmwareHeader {
  uint32_t blockCount;   // N
  uint8_t imageDigest[16];
  uint32_t headerCrc;    // CRC-32 (zlib) of header bytes 0-19
  uint32_t versionWord;
  uint32_t buildTime;    // controller seconds
};

// False when fewer than 32 bytes are given.
bool ReadFirmwareHeader(const uint8_t* image, size_t size, FirmwareHeader* header);

// Kind (0, 1 for an upper half 0xFFFF, 2 for 0xFFFE) and the four version
// numbers of a version word.
int DecodeFirmwareVersion(uint32_t versionWord, uint8_t version[4]);

// True when the header CRC is right, N is 1 to 1023, the N blocks lie within
// `size` and their MD5 digest matches. Whenever the header's version fields
// are present (32 bytes) writes the version text
// "m%02d.%02d p%02d.%02d (%02d/%02d/%04d %02d:%02d)" (ASCII, zero-filled to 64
// bytes) and the kind, even for a damaged file; with fewer bytes the text is
// empty and the kind -1.
bool CheckFirmware(const uint8_t* image, size_t size, char* versionText, int* kind);

// Whether a checked image of `kind` with first version number
// `firmwareFirst` suits a controller whose first version number is
// `controllerFirst`: kind 0, and the second character of the image's version
// text equals the digit of `controllerFirst` / 10 (the receiver kind).
bool FirmwareSuitsController(int kind, uint8_t firmwareFirst, uint8_t controllerFirst);

// Block k of the image as sent to the controller: block 0 is the header,
// blocks 1..N the image. Null when the block does not lie within `size`.
const uint8_t* FirmwareBlock(const uint8_t* image, size_t size, uint32_t k);

enum class FirmwareLoad {
  Ok,
  CannotOpen,  // missing, not readable, or no regular file (a directory, FIFO or device)
  TooLarge,    // more than kFirmwareBufferSize bytes; buffer unchanged
  ReadError,
};

// Reads a whole firmware file into `buffer` (at least `capacity` bytes,
// normally kFirmwareBufferSize) and zero-fills the rest of it. On any
// failure the buffer and `*loaded` are left unchanged; `why` (when given)
// tells the reason in detail.
FirmwareLoad LoadFirmwareFile(const std::filesystem::path& path, uint8_t* buffer,
                                          size_t capacity, size_t* loaded, orvanta::FileReadStatus* why = nullptr);

}  // namespace orvanta
