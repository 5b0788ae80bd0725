/*
 * Turns the result of loading a firmware file into the texts and the permission flag of the update
 * dialog. ExamineFirmwareFile reads the image and copies what it needs; ViewFirmwareFile then
 * works from those facts alone and can be repeated for each controller version without the image.
 */
#include "firmware/firmware_view.h"

#include "diagnostics/identity.h"
#include "firmware/firmware_file.h"
#include "text/user_language.h"

namespace orvanta {

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ShortFirmwarePath(const std::string& pathUtf8) {
  constexpr size_t kLongerThan = 20;
  constexpr size_t kTail = 30;
  size_t characters = 0;
  for (char c : pathUtf8) characters += !IsContinuationByte(c);
  if (characters <= kLongerThan) return pathUtf8;
  size_t start = pathUtf8.size();
  // A character counts only once its first byte is reached, so the cut never splits one. A path of
  // 25 characters runs out before 30 and is shown whole after the dots.
  for (size_t kept = 0; start > 0 && kept < kTail;) {
    --start;
    if (!IsContinuationByte(pathUtf8[start])) ++kept;
  }
  return ".." + pathUtf8.substr(start);
}

FirmwareFileFacts ExamineFirmwareFile(const std::string& pathUtf8, FirmwareFileLoad load, const uint8_t* image,
                                      size_t size) {
  FirmwareFileFacts facts;
  if (load == FirmwareFileLoad::Missing || load == FirmwareFileLoad::NotRegular) {
    facts.fileText = orvanta::text::UserText(kTextFileNotFound);
    return facts;
  }
  facts.fileText = ShortFirmwarePath(pathUtf8);
  char version[kFirmwareVersionTextSize] = {};
  // CheckFirmware can fill in a version and a kind even for a damaged file; both are discarded
  // here.
  if (load != FirmwareFileLoad::Loaded || !CheckFirmware(image, size, version, &facts.kind)) {
    facts.versionText = orvanta::text::UserText(kTextVersionUnknown);
    facts.errorText = orvanta::text::UserText(kTextFileError);
    facts.kind = -1;
    return facts;
  }
  facts.intact = true;
  facts.versionText = version;
  FirmwareHeader header{};
  // Cannot fail: an image that passed CheckFirmware has a complete header.
  ReadFirmwareHeader(image, size, &header);
  uint8_t numbers[4];
  DecodeFirmwareVersion(header.versionWord, numbers);
  facts.firmwareFirst = numbers[0];
  return facts;
}

FirmwareFileView ViewFirmwareFile(const FirmwareFileFacts& facts, uint8_t controllerFirst) {
  FirmwareFileView view;
  view.fileText = facts.fileText;
  view.versionText = facts.versionText;
  if (!facts.intact) {
    // Empty for a file that was not found, as fileText already says so.
    view.matchText = facts.errorText;
    return view;
  }
  view.updatable = FirmwareSuitsController(facts.kind, facts.firmwareFirst, controllerFirst);
  if (!view.updatable) view.matchText = orvanta::text::UserText(kTextOtherDevice);
  return view;
}

FirmwareFileView DescribeFirmwareFile(const std::string& pathUtf8, FirmwareFileLoad load, const uint8_t* image,
                                      size_t size, uint8_t controllerFirst) {
  return ViewFirmwareFile(ExamineFirmwareFile(pathUtf8, load, image, size), controllerFirst);
}

std::string ControllerVersionText(const uint8_t version[4]) {
  return FormatVersion(version) + ReceiverKindText(version[0]);
}

}  // namespace orvanta
