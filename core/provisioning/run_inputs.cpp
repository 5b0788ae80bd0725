/*
 * Loads the profile and the firmware file completely into memory, and returns either a filled
 * value or none with a reason for the user. Each loader stops at its first failure, so a caller
 * never gets a partly filled result. The checksum and version text made here are what a run stores
 * in the journal.
 */
#include "provisioning/run_inputs.h"

#include <cstdio>
#include <string_view>

#include "diagnostics/identity.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_view.h"
#include "firmware/md5.h"
#include "profiles/profile_file.h"
#include "text/user_language.h"

namespace orvanta::provisioning {
namespace {

// Two digits for each byte, with the leading zero kept: 0x0a gives "0a". The third char is for the
// terminating zero.
std::string Hex(const uint8_t* bytes, size_t size) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

// Goes through u8string because path.string() on Windows would give the system code page; the
// bytes are copied unchanged.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Without the spaces around it, ordinary and no-break (U+00A0).
std::string TrimmedUtf8(std::string_view text) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  // Each pass takes one space off one end, so mixed runs of both kinds go too. A text of nothing
  // but spaces ends up empty, which LoadFleetProfile refuses.
  for (;;) {
    if (text.starts_with(' ')) text.remove_prefix(1);
    else if (text.starts_with(kNoBreakSpace)) text.remove_prefix(kNoBreakSpace.size());
    else if (text.ends_with(' ')) text.remove_suffix(1);
    else if (text.ends_with(kNoBreakSpace)) text.remove_suffix(kNoBreakSpace.size());
    else return std::string(text);
  }
}

}  // namespace

// `reason` must not be null, as it is written without a test. `outOfRange` may be null and is
// filled only when values are out of range.
std::optional<FleetProfile> LoadFleetProfile(const std::filesystem::path& path, std::string* reason,
                                             std::vector<FieldOutOfRange>* outOfRange) {
  FleetProfile profile;
  if (!ReadProfileFile(path, &profile.config, reason)) return std::nullopt;
  // The journal tells the runs apart by this name.
  profile.name = TrimmedUtf8(Utf8(path.stem()));
  if (profile.name.empty()) {
    *reason = text::UserText(OV_TEXT("у профиля нет имени"));
    return std::nullopt;
  }
  const std::vector<FieldOutOfRange> outside = FieldsOutOfPageRange(profile.config);
  if (!outside.empty()) {
    const char* intro = OV_TEXT("профиль содержит значения, которых нет на страницах настройки:");
    *reason = std::string(text::UserText(intro)) + "\n" + OutOfRangeLines(outside);
    if (reason->ends_with('\n')) reason->pop_back();
    if (outOfRange) *outOfRange = outside;
    return std::nullopt;
  }
  // A profile file is the record's bytes and nothing else.
  uint8_t digest[kMd5Size];
  Md5Digest(reinterpret_cast<const uint8_t*>(&profile.config), sizeof profile.config, digest);
  profile.checksum = Hex(digest, sizeof digest);
  return profile;
}

std::optional<FleetFirmware> LoadFleetFirmware(const std::filesystem::path& path, std::string* reason) {
  FleetFirmware firmware;
  // Sized to the largest load first, then cut to the bytes read, so that image.size() is the
  // file's length from there on.
  firmware.image.assign(kFirmwareBufferSize, 0);
  size_t loaded = 0;
  FileReadStatus why;
  if (LoadFirmwareFile(path, firmware.image.data(), firmware.image.size(), &loaded, &why) !=
      FirmwareLoad::Ok) {
    *reason = DescribeFileReadError(why);
    return std::nullopt;
  }
  firmware.image.resize(loaded);
  char text[kFirmwareVersionTextSize] = {};
  // Has to pass before the header is decoded below, where the result of reading it is not tested.
  // It also fills in `kind`.
  if (!CheckFirmware(firmware.image.data(), loaded, text, &firmware.kind)) {
    *reason = text::UserText(kTextFileError);
    return std::nullopt;
  }
  firmware.facts = ExamineFirmwareFile(Utf8(path), FirmwareFileLoad::Loaded, firmware.image.data(), loaded);
  FirmwareHeader header{};
  ReadFirmwareHeader(firmware.image.data(), loaded, &header);
  DecodeFirmwareVersion(header.versionWord, firmware.version.data());
  firmware.versionText = FormatVersion(firmware.version.data());
  return firmware;
}

}  // namespace orvanta::provisioning
