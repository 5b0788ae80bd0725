#pragma once
// The program's own settings file "orvanta.ini": one "Key=value" line per
// setting, CR LF line ends, single-byte text. Values are kept as the bytes of
// the file: the profile name in Windows-1251 (as profile names are everywhere
// in the program), paths as the file system's bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/user_message.h"
#include "maps/tile_source_choice.h"
#include "settings/time_of_day.h"

namespace orvanta {

inline constexpr const char* kSettingsFileName = "orvanta.ini";

struct ProgramSettings {
  // The serial port: "COM<comPort>" unless portPath names another device
  // (/dev/ttyUSB0, a /dev/serial/by-id link, any path the user gives).
  int comPort = 1;
  std::string portPath;
  std::string updFilePath;  // last firmware file
  std::string lastPhone;    // last test-call number as typed
  bool stopGprsMode = true;
  int timeParam = 2;        // time display mode of the report viewer, +-1..+-3
  std::optional<TimeOfDay> timeBias = TimeOfDay{};  // empty: no valid time
  std::optional<std::string> lastProfile;            // empty: no profile selected
  std::string reportFolder;  // where reports were last saved; empty: none yet
  // The map under tracks and positions: the tile server's address, its
  // attribution, the MBTiles file, the answer to the online-map notice.
  // Written only where they differ from the defaults.
  maps::MapSettings map;
};

// The port as the user names it: portPath, or "COM<n>".
std::string PortName(const ProgramSettings& settings);
// Takes a port name: "COM<n>" sets the number, anything else is a device path.
void SetPortName(ProgramSettings& settings, std::string_view name);

// What reading a line does beyond storing the value; each runs at the moment
// its line is applied, in file order (the main window loads the firmware
// file, shows the GPRS warning, selects the profile).
struct SettingsHooks {
  std::function<void(bool stopGprsMode)> onStopGprsMode;
  std::function<void(const std::string& updFilePath)> onUpdFilePath;
  // Called only for a profile that exists (see profileExists).
  std::function<void(const std::string& profileName)> onLastProfile;
  // Whether a profile of that name exists. A "LastProfile=" naming none
  // selects nothing: `lastProfile` is emptied, so the next write leaves the
  // line out. ReadSettingsFile fills it in (the profiles of the data
  // directory) unless the caller gives one; unset, every name is taken.
  std::function<bool(const std::string& profileName)> profileExists;
};

// Applies one line: a map key ("TileUrl=", "TileAttribution=", "MapFile=",
// "OnlineMaps=") counts only at the start of the line, since an address may
// hold any other key in its query; otherwise the first key (in the fixed key
// order) found anywhere in the line decides, and its value is the rest of the
// line after as many characters as the key has. A line with none of the keys
// is ignored.
void ApplySettingsLine(std::string_view line, ProgramSettings& settings, const SettingsHooks& hooks = {});

// Applies the lines of a file's content: CR ends a line, LF is dropped, a last
// line without CR is not applied. Lines are cut at kMaxSettingsLine bytes.
inline constexpr size_t kMaxSettingsLine = 32768;
void ApplySettingsText(std::string_view content, ProgramSettings& settings, const SettingsHooks& hooks = {});

// The settings file's size bound: its lines with four paths of the longest
// length Linux allows (4096 bytes each) and the longest tile address stay
// below it.
inline constexpr uint64_t kMaxSettingsFileSize = 32768;

// Reads the file: first resets the port (COM1), the firmware path
// (<dataDirectory>/ov.prg), the time mode (2) and offset (00:00:00), then
// applies the file's lines. False when the file is missing or may not be
// read (no message), or on a read error, which includes a file that is no
// regular file or is larger than kMaxSettingsFileSize (message with the
// reason on its second line; what was applied so far stays).
bool ReadSettingsFile(const std::filesystem::path& dataDirectory, ProgramSettings& settings,
                      const SettingsHooks& hooks = {}, const MessageSink& messages = {});

// The whole file's content in the fixed line order, CR LF line ends.
std::string FormatSettings(const ProgramSettings& settings);

// Rewrites the file (atomically). False with a message naming the file and
// the cause when it cannot be created or written (the old file stays).
bool WriteSettingsFile(const std::filesystem::path& dataDirectory, const ProgramSettings& settings,
                       const MessageSink& messages = {});

}  // namespace orvanta
