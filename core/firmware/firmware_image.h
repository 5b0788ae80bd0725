#pragma once
// Builds a firmware image in the file's form (header, then the image blocks):
// for the simulated controller and for tests that need intact or damaged files.
#include <cstdint>
#include <vector>

namespace orvanta {

// `image` is padded with 0xFF to whole 128-byte blocks.
std::vector<uint8_t> MakeFirmwareImage(uint32_t versionWord, uint32_t buildTime, std::vector<uint8_t> image);

}  // namespace orvanta
