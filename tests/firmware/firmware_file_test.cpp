/*
 * Checks how firmware images are verified, described, matched to a controller and loaded from
 * disk. The FirmwareImage tests build a consistent image in memory, damage or shorten it, and pass
 * it to CheckFirmware, ReadFirmwareHeader and FirmwareBlock. The FirmwareFile tests write files
 * into a temporary directory and load them into a prefilled buffer, so that untouched bytes can be
 * told from cleared ones. A change to the first 20 header bytes needs Reseal afterwards, or the
 * header CRC fails before the property under test matters.
 */
#include "firmware/firmware_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "firmware/md5.h"
#include "link/crc.h"

using namespace orvanta;

namespace {

// Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A firmware image built like a release file: header, N blocks, digest and
// header CRC all consistent.
class FirmwareImage : public ::testing::Test {
 protected:
  // Header layout: block count at 0, digest at 4, CRC at 20, version at 24 and build time at 28;
  // the rest stays random. The digest covers the blocks behind the 128-byte header.
  static std::vector<uint8_t> Make(uint32_t blocks, uint32_t versionWord, uint32_t buildTime) {
    std::vector<uint8_t> image(kFirmwareHeaderSize + size_t(blocks) * 128);
    // Seeded from the arguments, so the same call gives the same image in every run.
    std::mt19937 rng(blocks * 7919u + versionWord);
    for (uint8_t& b : image) b = uint8_t(rng());
    PutLe32(image.data(), blocks);
    Md5Digest(image.data() + 128, size_t(blocks) * 128, image.data() + 4);
    PutLe32(image.data() + 24, versionWord);
    PutLe32(image.data() + 28, buildTime);
    // Must come after the count and digest are stored, as the CRC covers them. Version and build
    // time lie behind the covered bytes.
    Reseal(&image);
    return image;
  }
  // Recomputes the header CRC after a header field was changed.
  static void Reseal(std::vector<uint8_t>* image) {
    PutLe32(image->data() + 20, Crc32(image->data(), 20));
  }
  static uint32_t BuildTime() {
    // Appears as "04/03/2012 05:06" in the version text: day first, seconds dropped.
    return *TimeToSeconds(ControllerTime{2012, 3, 4, 5, 6, 7});
  }
  static bool Check(const std::vector<uint8_t>& image, std::string* text = nullptr,
                    int* kind = nullptr) {
    char buffer[kFirmwareVersionTextSize];
    // Filled with x, so that a byte left unwritten behind the text shows up as nonzero.
    std::memset(buffer, 'x', sizeof buffer);
    const bool ok = CheckFirmware(image.data(), image.size(), buffer, kind);
    // The text is zero-filled to its full size.
    const size_t length = std::strlen(buffer);
    for (size_t i = length; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0);
    if (text) *text = buffer;
    return ok;
  }
};

TEST_F(FirmwareImage, IntactImagePassesWithVersionAndBuildTime) {
  const auto image = Make(10, 0x01020304, BuildTime());
  std::string text;
  // A value no test expects, so a kind that was not set is noticed.
  int kind = -5;
  EXPECT_TRUE(Check(image, &text, &kind));
  // The bytes of 0x01020304, highest first, become the four numbers of the text.
  EXPECT_EQ(text, "m01.02 p03.04 (04/03/2012 05:06)");
  EXPECT_EQ(kind, 0);
  // Both outputs are optional.
  EXPECT_TRUE(CheckFirmware(image.data(), image.size(), nullptr, nullptr));
  EXPECT_TRUE(Check(Make(kFirmwareMaxBlocks, 0x0A000000, 0)));  // a full buffer
}

TEST_F(FirmwareImage, DamagedImagesFailButStillNameTheirVersion) {
  struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>*);
  };
  // Cases that alter the count or digest and then reseal leave the CRC correct, so another check
  // has to refuse them. For the count 0xFFFFFFFF, header and blocks together make 2^32 times 128
  // bytes, which wraps to 0 in 32 bits and would seem to fit.
  const Damage damages[] = {
      {"image byte changed", [](std::vector<uint8_t>* i) { (*i)[128 + 300] ^= 1; }},
      {"last image byte changed", [](std::vector<uint8_t>* i) { i->back() ^= 0x80; }},
      {"digest byte changed", [](std::vector<uint8_t>* i) { (*i)[4] ^= 1; Reseal(i); }},
      {"header CRC wrong", [](std::vector<uint8_t>* i) { (*i)[20] ^= 1; }},
      {"block count changed without CRC", [](std::vector<uint8_t>* i) { (*i)[0] = 9; }},
      {"no blocks", [](std::vector<uint8_t>* i) { PutLe32(i->data(), 0); Reseal(i); }},
      {"truncated image", [](std::vector<uint8_t>* i) { i->resize(i->size() - 1); }},
      {"header only", [](std::vector<uint8_t>* i) { i->resize(128); }},
      {"count beyond the loaded bytes",
       [](std::vector<uint8_t>* i) { PutLe32(i->data(), 11); Reseal(i); }},
      {"count beyond the buffer",
       [](std::vector<uint8_t>* i) { PutLe32(i->data(), 1024); Reseal(i); }},
      {"hostile count", [](std::vector<uint8_t>* i) { PutLe32(i->data(), 0xFFFFFFFF); Reseal(i); }},
      {"short header", [](std::vector<uint8_t>* i) { i->resize(100); }},
  };
  for (const Damage& d : damages) {
    // A fresh image per case, so damages do not add up.
    auto image = Make(10, 0x01020304, BuildTime());
    d.apply(&image);
    std::string text;
    int kind = -5;
    EXPECT_FALSE(Check(image, &text, &kind)) << d.name;
    // The shortest case keeps 100 bytes, and the version and build time end at byte 32.
    EXPECT_EQ(text, "m01.02 p03.04 (04/03/2012 05:06)") << d.name;
    EXPECT_EQ(kind, 0) << d.name;
  }
}

TEST_F(FirmwareImage, TooShortForTheVersionFields) {
  const auto image = Make(1, 0x01020304, 0);
  // 31 is the largest size that still cuts off the build time.
  for (size_t size : {0u, 1u, 20u, 31u}) {
    char text[kFirmwareVersionTextSize];
    std::memset(text, 'x', sizeof text);
    int kind = 5;
    EXPECT_FALSE(CheckFirmware(image.data(), size, text, &kind)) << size;
    EXPECT_EQ(text[0], 0) << size;
    EXPECT_EQ(text[63], 0) << size;
    // -1 means that the kind could not be read, unlike the 0 of a readable but damaged image.
    EXPECT_EQ(kind, -1) << size;
  }
  // The claimed size of 1000 must not lead to a read through the null pointer.
  EXPECT_FALSE(CheckFirmware(nullptr, 1000, nullptr, nullptr));
}

TEST_F(FirmwareImage, KindAndSuitability) {
  std::string text;
  int kind = -1;
  // With 0xFFFF in the upper half, the four hex digits of the lower half are the version numbers:
  // 1234 gives 01.02 and 03.04. The upper half then selects the kind, 0xFFFF for 1 and 0xFFFE for
  // 2.
  EXPECT_TRUE(Check(Make(2, 0xFFFF1234, 0), &text, &kind));
  EXPECT_EQ(text.substr(0, 13), "m01.02 p03.04");
  EXPECT_EQ(kind, 1);
  EXPECT_FALSE(FirmwareSuitsController(kind, 1, 1));  // kind 1: another device
  EXPECT_TRUE(Check(Make(2, 0xFFFE1234, 0), &text, &kind));
  EXPECT_EQ(kind, 2);
  // The numbers 1 and 1 agree, so the refusal comes from the kind.
  EXPECT_FALSE(FirmwareSuitsController(kind, 1, 1));

  // Below 100 the tens digits have to match and the units do not matter: 10 and 19 suit 15, while
  // 9 and 20 do not. A one-digit number has tens digit 0, so 0 suits 9.
  const struct {
    uint8_t firmware;
    uint8_t controller;
    bool suits;
  } cases[] = {{10, 15, true}, {19, 15, true}, {9, 15, false}, {20, 15, false},
               {0, 9, true},   {25, 21, true}, {15, 5, false},
               // From 100 on the text's second character is the hundreds
               // digit, and a controller's number of 100 or more names no digit.
               {123, 15, true}, {200, 25, true}, {123, 123, false}, {15, 123, false}, {100, 9, false}};
  for (const auto& c : cases) {
    // The message casts to int because a uint8_t would print as a character.
    EXPECT_EQ(FirmwareSuitsController(0, c.firmware, c.controller), c.suits)
        << int(c.firmware) << " on " << int(c.controller);
  }
}

TEST_F(FirmwareImage, HeaderFieldsAndBlocks) {
  const auto image = Make(3, 0x01020304, 777);
  FirmwareHeader header{};
  ASSERT_TRUE(ReadFirmwareHeader(image.data(), image.size(), &header));
  EXPECT_EQ(header.blockCount, 3u);
  EXPECT_EQ(header.versionWord, 0x01020304u);
  EXPECT_EQ(header.buildTime, 777u);
  EXPECT_EQ(header.headerCrc, Crc32(image.data(), 20));
  EXPECT_EQ(std::memcmp(header.imageDigest, image.data() + 4, 16), 0);
  EXPECT_FALSE(ReadFirmwareHeader(image.data(), 31, &header));

  // Block 0 is the header itself, so image block n starts at n times 128, and block 3 at 384.
  EXPECT_EQ(FirmwareBlock(image.data(), image.size(), 0), image.data());
  EXPECT_EQ(FirmwareBlock(image.data(), image.size(), 3), image.data() + 384);
  // Four pieces of 128 bytes end at 512, where block 4 would start.
  EXPECT_EQ(FirmwareBlock(image.data(), image.size(), 4), nullptr);
  // One byte short, and the last block is withheld as a whole.
  EXPECT_EQ(FirmwareBlock(image.data(), image.size() - 1, 3), nullptr);
  // In 32 bits the end of this block would wrap to 0 and pass a size check.
  EXPECT_EQ(FirmwareBlock(image.data(), image.size(), 0xFFFFFFFF), nullptr);
  EXPECT_EQ(FirmwareBlock(nullptr, 1000, 0), nullptr);
}

class FirmwareFile : public ::testing::Test {
 protected:
  void SetUp() override { buffer_.assign(kFirmwareBufferSize, 0xCC); }

  std::filesystem::path Write(const char* name, size_t size) {
    const auto path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    // A repeating pattern that depends on the position. The stream closes on return, so the bytes
    // are on disk before Load opens the file.
    for (size_t i = 0; i < size; ++i) out.put(char(i * 13));
    return path;
  }
  FirmwareLoad Load(const std::filesystem::path& path) {
    return LoadFirmwareFile(path, buffer_.data(), buffer_.size(), &loaded_);
  }

  testutil::TempDir tempDir_;
  // Initialised from tempDir_, which therefore has to be declared first.
  const std::filesystem::path dir_ = tempDir_.path();
  std::vector<uint8_t> buffer_;
  // A start value no file here has as its size, so an unwritten count can be recognised.
  size_t loaded_ = 12345;
};

TEST_F(FirmwareFile, LoadsWholeFileAndClearsTheRestOfTheBuffer) {
  ASSERT_EQ(Load(Write("ov.prg", 1000)), FirmwareLoad::Ok);
  EXPECT_EQ(loaded_, 1000u);
  // 999 * 13 = 12987, which is 187 in one byte and differs from the 0xCC fill.
  EXPECT_EQ(buffer_[999], uint8_t(999 * 13));
  EXPECT_EQ(buffer_[1000], 0);
  EXPECT_EQ(buffer_.back(), 0);

  ASSERT_EQ(Load(Write("full.prg", kFirmwareBufferSize)), FirmwareLoad::Ok);
  EXPECT_EQ(loaded_, kFirmwareBufferSize);
  // An empty file loads with 0 bytes; judging the content is left to CheckFirmware.
  ASSERT_EQ(Load(Write("empty.prg", 0)), FirmwareLoad::Ok);
  EXPECT_EQ(loaded_, 0u);
}

TEST_F(FirmwareFile, RefusesMissingAndOversizedFilesWithoutTouchingTheBuffer) {
  // A good load first, so that the refusals below have a known buffer and count to preserve.
  ASSERT_EQ(Load(Write("ov.prg", 500)), FirmwareLoad::Ok);
  const std::vector<uint8_t> before = buffer_;
  // One byte over the limit, while the exact size was accepted in the test above.
  EXPECT_EQ(Load(Write("big.prg", kFirmwareBufferSize + 1)), FirmwareLoad::TooLarge);
  EXPECT_EQ(Load(dir_ / "missing.prg"), FirmwareLoad::CannotOpen);
  EXPECT_EQ(Load(dir_), FirmwareLoad::CannotOpen);
  EXPECT_EQ(loaded_, 500u);
  EXPECT_EQ(buffer_, before);

  // A caller offering more room still gets no more than the firmware buffer.
  std::vector<uint8_t> large(kFirmwareBufferSize * 2);
  size_t got = 0;
  EXPECT_EQ(LoadFirmwareFile(dir_ / "big.prg", large.data(), large.size(), &got),
            FirmwareLoad::TooLarge);
}

// A FIFO and an endless device are no firmware files: refused at once, with
// the reason, instead of blocking or reading forever.
TEST_F(FirmwareFile, RefusesWhatIsNoRegularFile) {
  // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.prg").c_str(), 0600), 0);
  for (const std::filesystem::path& path : {dir_ / "fifo.prg", std::filesystem::path("/dev/zero")}) {
    orvanta::FileReadStatus why;
    EXPECT_EQ(LoadFirmwareFile(path, buffer_.data(), buffer_.size(), &loaded_, &why),
              FirmwareLoad::CannotOpen)
        << path;
    // CannotOpen also covers missing files; the status tells the two apart.
    EXPECT_EQ(why.error, orvanta::FileReadError::kNotRegular) << path;
  }
  // Still the start value: a refused load does not write the count.
  EXPECT_EQ(loaded_, 12345u);
}

}  // namespace
