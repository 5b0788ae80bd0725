// What the update dialog is built on: loading a user-named file into the
// firmware buffer, the file, version and match texts, and the transfer's
// resume text, rate and remaining time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_load.h"
#include "firmware/firmware_view.h"
#include "firmware/transfer_progress.h"
#include "link/link.h"

using namespace orvanta;

namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Looks at the whole array, not just the first `loaded` bytes, so remains of an older image beyond
// the reported length are caught too.
bool AllZero(const FirmwareBuffer& buffer) {
  return std::all_of(buffer.bytes.begin(), buffer.bytes.end(), [](uint8_t b) { return b == 0; });
}

class FirmwareLoadTest : public testing::Test {
 protected:
  // Runs before each test, and RefusedPathsLeaveAnEmptyBuffer also calls it by hand between loads.
  // The fill is nonzero so that any byte a load fails to clear shows up in the zero checks.
  void SetUp() override {
    // Whatever a test loads, an older image sits in the buffer before it.
    std::fill(buffer.bytes.begin(), buffer.bytes.end(), 0xAB);
    // Starts at full size, so a load that forgets to set the count cannot pass as empty.
    buffer.loaded = buffer.bytes.size();
  }
  testutil::TempDir dir;
  FirmwareBuffer buffer;
};

TEST_F(FirmwareLoadTest, LoadsARegularFileAndClearsTheRest) {
  const auto image = MakeFirmwareImage(0x07000000u, 0, std::vector<uint8_t>(300, 1));
  testutil::WriteAll(dir / "a.prg", Bytes(image));
  const FirmwareFileLoadResult result = LoadFirmwareForUpdate(dir / "a.prg", buffer);
  EXPECT_EQ(result.outcome, FirmwareFileLoad::Loaded);
  ASSERT_EQ(buffer.loaded, image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.bytes.begin()));
  // The tail held 0xAB before the load, so zeros here mean the loader cleared it rather than only
  // copying the file over the front.
  EXPECT_TRUE(std::all_of(buffer.bytes.begin() + long(image.size()), buffer.bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(FirmwareLoadTest, RefusedPathsLeaveAnEmptyBuffer) {
  // These two files straddle the limit: one byte over is refused, exactly the buffer's size is
  // accepted.
  testutil::WriteAll(dir / "big.prg", std::string(kFirmwareBufferSize + 1, 'x'));
  testutil::WriteAll(dir / "exact.prg", std::string(kFirmwareBufferSize, 'x'));
  // A blocking open of a FIFO for reading waits for a writer, and none comes here. A loader that
  // opened the path that way before checking its type would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe.prg").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.prg");
  const struct {
    const char* name;
    FirmwareFileLoad outcome;
  } cases[] = {{"big.prg", FirmwareFileLoad::TooLarge},
               {"pipe.prg", FirmwareFileLoad::NotRegular},
               {"folder.prg", FirmwareFileLoad::NotRegular},
               {"missing.prg", FirmwareFileLoad::Missing}};
  for (const auto& c : cases) {
    // The previous refusal left the buffer zeroed. Without a refill, the zero checks below would
    // hold even if this load touched nothing.
    SetUp();
    const FirmwareFileLoadResult result = LoadFirmwareForUpdate(dir / c.name, buffer);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(buffer.loaded, 0u) << c.name;
    EXPECT_TRUE(AllZero(buffer)) << c.name;
  }
  SetUp();
  const FirmwareFileLoadResult big = LoadFirmwareForUpdate(dir / "big.prg", buffer);
  // The refusal reports the file's real size, not the number of bytes that would have fitted.
  EXPECT_EQ(big.fileSize, kFirmwareBufferSize + 1);
  EXPECT_EQ(LoadFirmwareForUpdate(dir / "exact.prg", buffer).outcome, FirmwareFileLoad::Loaded)
      << "a file of exactly the buffer's size fits";
  EXPECT_EQ(buffer.loaded, kFirmwareBufferSize);
}

TEST(FirmwareView, ShortensLongPathsByCharacters) {
  EXPECT_EQ(ShortFirmwarePath("C:\\ov.prg"), "C:\\ov.prg");
  EXPECT_EQ(ShortFirmwarePath("12345678901234567890"), "12345678901234567890");
  // Shortening starts above 20 characters but keeps up to the last 30, so a path of 21 characters
  // only gains the leading dots and loses nothing.
  EXPECT_EQ(ShortFirmwarePath("123456789012345678901"), "..123456789012345678901");
  const std::string longPath = "/home/technician/firmware/orvanta/2024/ov.prg";
  EXPECT_EQ(ShortFirmwarePath(longPath), ".." + longPath.substr(longPath.size() - 30));
  // Cyrillic characters are two bytes each and count as one.
  const std::string cyrillic = "/дом/прошивки/контроллер/версия/ov.prg";
  // The path has 38 characters, so the first 8 go and 30 stay. Counting bytes would keep fewer
  // characters and could split one in half.
  const std::string shown = ShortFirmwarePath(cyrillic);
  EXPECT_EQ(shown, "..шивки/контроллер/версия/ov.prg");
}

TEST(FirmwareView, TextsForEachKindOfFile) {
  // The version bytes print in decimal: 0x07, 0x13, 0x04, 0x00 become m07.19 p04.00.
  const auto suitable = MakeFirmwareImage(0x07130400u, 760000000u, std::vector<uint8_t>(256, 3));
  // With 0xFFFF in the upper half, the version comes from the four hex digits of the lower half:
  // 0x1234 reads as m01.02 p03.04.
  const auto other = MakeFirmwareImage(0xFFFF1234u, 760000000u, std::vector<uint8_t>(256, 3));
  auto damaged = suitable;
  // A single flipped bit must be enough for the image to count as damaged.
  damaged[300] ^= 0x40;

  FirmwareFileView view = DescribeFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, suitable.data(), suitable.size(), 7);
  EXPECT_EQ(view.fileText, "/f/ov.prg");
  // Only the text up to the opening parenthesis is compared; the part after it is left unchecked.
  EXPECT_EQ(view.versionText.substr(0, 15), "m07.19 p04.00 (");
  EXPECT_EQ(view.matchText, "");
  EXPECT_TRUE(view.updatable);

  view = DescribeFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, suitable.data(), suitable.size(), 15);
  EXPECT_EQ(view.matchText, "Прошивка для другого устройства");
  EXPECT_FALSE(view.updatable);

  view = DescribeFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, other.data(), other.size(), 7);
  EXPECT_EQ(view.versionText.substr(0, 13), "m01.02 p03.04");
  EXPECT_EQ(view.matchText, "Прошивка для другого устройства");
  EXPECT_FALSE(view.updatable);

  // The file exists in all three cases, so its path stays visible, while the version and match
  // texts report the failure.
  for (FirmwareFileLoad load : {FirmwareFileLoad::Loaded, FirmwareFileLoad::TooLarge, FirmwareFileLoad::ReadError}) {
    view = DescribeFirmwareFile("/f/ov.prg", load, damaged.data(), damaged.size(), 7);
    EXPECT_EQ(view.fileText, "/f/ov.prg");
    EXPECT_EQ(view.versionText, "Невозможно определить версию");
    EXPECT_EQ(view.matchText, "Ошибка файла");
    EXPECT_FALSE(view.updatable);
  }
  // Here the path gives way to the not-found text and the other two stay empty. There are no bytes
  // to examine, hence the null pointer with size 0.
  for (FirmwareFileLoad load : {FirmwareFileLoad::Missing, FirmwareFileLoad::NotRegular}) {
    view = DescribeFirmwareFile("/f/ov.prg", load, nullptr, 0, 7);
    EXPECT_EQ(view.fileText, "Файл не найден");
    EXPECT_EQ(view.versionText, "");
    EXPECT_EQ(view.matchText, "");
    EXPECT_FALSE(view.updatable);
  }
}

// The window examines a file once, where the buffer is, and makes the view
// again for each controller version that comes in: the facts alone carry it.
TEST(FirmwareView, FactsTakenOnceViewTheFileForAnyController) {
  auto image = MakeFirmwareImage(0x07130400u, 760000000u, std::vector<uint8_t>(256, 3));
  const FirmwareFileFacts facts = ExamineFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, image.data(), image.size());
  const FirmwareFileView gps = DescribeFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, image.data(), image.size(), 7);
  // If the facts still pointed into the image, the views below would see zeros and report a
  // damaged file.
  std::fill(image.begin(), image.end(), 0);  // the buffer gets another file
  for (uint8_t controller : {uint8_t(0), uint8_t(7), uint8_t(15)}) {
    const FirmwareFileView view = ViewFirmwareFile(facts, controller);
    EXPECT_EQ(view.fileText, gps.fileText);
    EXPECT_EQ(view.versionText, gps.versionText);
    // Version 7 of the image suits controllers 0 and 7 but not 15, so the first version bytes need
    // not be equal.
    EXPECT_EQ(view.updatable, controller < 10) << int(controller);
    EXPECT_EQ(view.matchText, controller < 10 ? "" : "Прошивка для другого устройства") << int(controller);
  }
  // The image is all zeros by now, so examining it again gives the facts of a damaged file.
  const FirmwareFileFacts damaged = ExamineFirmwareFile("/f/ov.prg", FirmwareFileLoad::Loaded, image.data(), image.size());
  EXPECT_EQ(ViewFirmwareFile(damaged, 7).matchText, "Ошибка файла");
  EXPECT_FALSE(ViewFirmwareFile(damaged, 7).updatable);
}

TEST(FirmwareView, ControllerVersionWithItsReceiver) {
  const uint8_t gps[4] = {7, 12, 3, 5};
  EXPECT_EQ(ControllerVersionText(gps), "m07.12 p03.05 (GPS)");
  // A first byte with no known receiver drops the parenthesised suffix, but the version still
  // prints.
  const uint8_t unknown[4] = {99, 0, 0, 1};
  EXPECT_EQ(ControllerVersionText(unknown), "m99.00 p00.01");
}

TEST(TransferProgress, ResumeTextOnlyWhenTheControllerHoldsBlocksOfThisImage) {
  FirmwareTransferSnapshot state;
  state.totalBlocks = 21;
  EXPECT_FALSE(ResumeText(state));
  state.nextBlock = 7;
  EXPECT_EQ(ResumeText(state).value_or(""), "Передача продолжается с блока 7 из 21");
  // The next block is still 7, so the flag alone suppresses the text.
  state.flags = kFwMismatch;
  EXPECT_FALSE(ResumeText(state)) << "another image: the transfer starts over";
  state.flags = 0;
  state.totalBlocks = 0;
  EXPECT_FALSE(ResumeText(state)) << "damaged image";
}

TEST(TransferProgress, RateAndRemainingTimeFromTheBlocksSentSinceTheStart) {
  TransferRate rate;
  // The transfer resumes at block 100 of 1024 at second 10. Those first 100 blocks must not count
  // towards the rate.
  rate.Start(100, 1024, 10.0);
  EXPECT_FALSE(rate.BytesPerSecond());
  EXPECT_EQ(TransferRateText(rate), "");
  // A second passes without a new block. The rate stays empty rather than zero, which could not
  // serve as a divisor for the remaining time.
  rate.Update(100, 11.0);
  EXPECT_FALSE(rate.BytesPerSecond()) << "nothing sent yet";
  rate.Update(164, 12.0);  // 64 blocks = 8 KiB in 2 s
  ASSERT_TRUE(rate.BytesPerSecond());
  EXPECT_DOUBLE_EQ(*rate.BytesPerSecond(), 4096.0);
  // 1024 - 164 = 860 blocks of 128 bytes remain; the text below rounds the seconds to 0:27.
  EXPECT_DOUBLE_EQ(*rate.RemainingSeconds(), 860.0 * 128 / 4096);  // 26.875 s
  EXPECT_EQ(TransferRateText(rate), "4.0 КБ/с, осталось 0:27");
  rate.Update(1024, 30.0);
  // With every block sent, the remaining time is present and zero, not empty.
  EXPECT_DOUBLE_EQ(*rate.RemainingSeconds(), 0.0);
}

}  // namespace
