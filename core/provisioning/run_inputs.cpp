/*
 * Loads the profile and the firmware file into memory and derives the names, checksum and version
 * texts that go with them. Each loader returns a complete result or none.
 */
#include "provisioning/run_inputs.h"

#include <cstdio>

#include "diagnostics/identity.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_view.h"
#include "firmware/md5.h"
#include "profiles/profile_file.h"
#include "text/user_language.h"

namespace orvanta::provisioning {
namespace {

// Two lowercase digits per byte, zero padded: 0x0a gives "0a". The third char of the buffer holds
// the terminator.
std::string Hex(const uint8_t* bytes, size_t size) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

std::string Utf8(const std::filesystem::path& path) {
  // u8string yields UTF-8 on every platform, in C++20 as char8_t, hence the copy into plain chars.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::optional<FleetProfile> LoadFleetProfile(const std::filesystem::path& path, std::string* reason) {
  FleetProfile profile;
  if (!ReadProfileFile(path, &profile.config, reason)) return std::nullopt;
  // A profile file is the record's bytes and nothing else.
  uint8_t digest[kMd5Size];
  Md5Digest(reinterpret_cast<const uint8_t*>(&profile.config), sizeof profile.config, digest);
  profile.checksum = Hex(digest, sizeof digest);
  profile.name = Utf8(path.stem());
  return profile;
}

// reason must not be null: both failures below write to it.
std::optional<FleetFirmware> LoadFleetFirmware(const std::filesystem::path& path, std::string* reason) {
  FleetFirmware firmware;
  // The vector is the loader's buffer, so it starts at full size and is cut to the bytes loaded
  // once the read has succeeded.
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
  if (!CheckFirmware(firmware.image.data(), loaded, text, &firmware.kind)) {
    *reason = text::UserText(kTextFileError);
    return std::nullopt;
  }
  firmware.facts = ExamineFirmwareFile(Utf8(path), FirmwareFileLoad::Loaded, firmware.image.data(), loaded);
  // The header is decoded only after CheckFirmware has accepted the image. The four version bytes
  // come from its version word, and versionText is formatted from those bytes.
  FirmwareHeader header{};
  ReadFirmwareHeader(firmware.image.data(), loaded, &header);
  DecodeFirmwareVersion(header.versionWord, firmware.version.data());
  firmware.versionText = FormatVersion(firmware.version.data());
  return firmware;
}

}  // namespace orvanta::provisioning
