/*
 * Reads and writes the program's settings as "Key=value" lines. On reading, chunks of the file
 * pass through a line splitter, and each completed line goes to ApplySettingsLine, which tries the
 * map keys first and then the key table, stores the value and runs the matching hook. Writing goes
 * the other way: FormatSettings builds the whole text and WriteSettingsFile replaces the file with
 * it. A key added to one side needs its counterpart on the other, or the setting is lost at the
 * next write.
 */
#include "settings/settings_file.h"

#include "fileio/atomic_file.h"
#include "fileio/bounded_file.h"
#include "fileio/cr_lines.h"
#include "fileio/number_text.h"
#include "fileio/write_failure.h"
#include "platform/utf8_path.h"
#include "profiles/profile_file.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

constexpr const char* kReadErrorText =
    OV_TEXT("Произошла ошибка при чтении файла конфигурации c жесткого диска.");
constexpr const char* kWriteErrorText =
    OV_TEXT("Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.");

// The keys in the order they are tested. "Port=" comes last so that a value
// of an older key that happens to contain it cannot be mistaken for it.
enum class Key { kCom, kLastPhone, kStopGprsMode, kTimeParam, kTimeBias, kUpdFilePath, kLastProfile, kReportFolder, kPort };
struct KeyText {
  Key key;
  std::string_view text;
};
// ApplySettingsLine walks this table from the front and stops at the first key found in the line,
// so an entry's place decides which key wins when a line contains several.
constexpr KeyText kKeys[] = {
    {Key::kCom, "COM="},           {Key::kLastPhone, "LastPhone="},     {Key::kStopGprsMode, "StopGPRSmode="},
    {Key::kTimeParam, "TimeParam="}, {Key::kTimeBias, "TimeBias="},     {Key::kUpdFilePath, "UpdFilePath="},
    {Key::kLastProfile, "LastProfile="}, {Key::kReportFolder, "ReportFolder="}, {Key::kPort, "Port="},
};

// Accepts upper-case "COM" followed by one to nine digits, a length that always fits an int:
// "COM12" gives 12, while "COM" and "com1" are refused. `number` is set only on success.
bool IsComPortName(std::string_view name, int* number) {
  if (name.size() < 4 || name.size() > 12 || name.substr(0, 3) != "COM") return false;
  for (char c : name.substr(3))
    if (c < '0' || c > '9') return false;
  *number = LeadingInt(name.substr(3));
  return true;
}

// A value must not break its line: whatever follows a CR or LF is dropped.
std::string_view OneLine(std::string_view value) {
  // A value "a\r\nCOM=5" is written as "a"; otherwise its tail would come back as a setting of its
  // own on the next read.
  const size_t end = value.find_first_of("\r\n");
  return end == std::string_view::npos ? value : value.substr(0, end);
}

}  // namespace

std::string PortName(const ProgramSettings& settings) {
  if (!settings.portPath.empty()) return settings.portPath;
  return "COM" + std::to_string(settings.comPort);
}

// The path must be cleared for a COM name, because PortName prefers a non-empty path and would go
// on returning the old device. In the other case comPort keeps its number, which FormatSettings
// still writes.
void SetPortName(ProgramSettings& settings, std::string_view name) {
  int number = 0;
  if (IsComPortName(name, &number)) {
    settings.comPort = number;
    settings.portPath.clear();
  } else {
    settings.portPath = std::string(name);
  }
}

namespace {
// Returns false when no map key starts the line, which sends it on to the general keys. Any
// "OnlineMaps=" line counts as an answer: a number other than 0 is kOn, the rest kOff, and
// kNotAsked is never set from the file.
bool ApplyMapLine(std::string_view line, maps::MapSettings& map) {
  const auto value = [&](std::string_view key) -> std::optional<std::string> {
    if (!line.starts_with(key)) return std::nullopt;
    return std::string(line.substr(key.size()));
  };
  if (auto url = value("TileUrl=")) map.tileUrl = std::move(*url);
  else if (auto attribution = value("TileAttribution=")) map.tileAttribution = std::move(*attribution);
  else if (auto file = value("MapFile=")) map.mapFile = std::move(*file);
  else if (auto online = value("OnlineMaps="))
    map.online = LeadingInt(*online) != 0 ? maps::OnlineMapsAnswer::kOn : maps::OnlineMapsAnswer::kOff;
  else return false;
  return true;
}
}  // namespace

void ApplySettingsLine(std::string_view line, ProgramSettings& settings, const SettingsHooks& hooks) {
  if (ApplyMapLine(line, settings.map)) return;
  for (const KeyText& key : kKeys) {
    if (line.find(key.text) == std::string_view::npos) continue;
    // The value starts after as many characters as the key has, wherever the
    // key was found: a key is expected at the start of its line.
    const std::string_view value = line.substr(key.text.size());
    switch (key.key) {
      case Key::kCom:
        // Digits at the start or nothing: "COM= 12" and "COM=-3" are port 0.
        settings.comPort = LeadingDigits(value);
        break;
      case Key::kLastPhone:
        settings.lastPhone = std::string(value);
        break;
      case Key::kStopGprsMode:
        settings.stopGprsMode = LeadingInt(value) != 0;
        // The hooks run after the value is stored, so the setting already holds what the hook is
        // told.
        if (hooks.onStopGprsMode) hooks.onStopGprsMode(settings.stopGprsMode);
        break;
      case Key::kTimeParam:
        settings.timeParam = LeadingInt(value);
        break;
      case Key::kTimeBias:
        settings.timeBias = ParseTimeOfDay(value);
        break;
      case Key::kUpdFilePath:
        settings.updFilePath = std::string(value);
        if (hooks.onUpdFilePath) hooks.onUpdFilePath(settings.updFilePath);
        break;
      case Key::kLastProfile: {
        std::string name(value);
        // An unknown profile also clears a name set earlier and skips onLastProfile. The break
        // leaves only the switch; the line still counts as handled.
        if (hooks.profileExists && !hooks.profileExists(name)) {
          settings.lastProfile.reset();
          break;
        }
        settings.lastProfile = std::move(name);
        if (hooks.onLastProfile) hooks.onLastProfile(*settings.lastProfile);
        break;
      }
      case Key::kReportFolder:
        settings.reportFolder = std::string(value);
        break;
      case Key::kPort:
        // comPort is left alone. PortName puts the path first, so the order of "COM=" and "Port="
        // lines in the file does not matter.
        settings.portPath = std::string(value);
        break;
    }
    // One line sets at most one setting, even if its value contains the text of a later key.
    return;
  }
}

void ApplySettingsText(std::string_view content, ProgramSettings& settings, const SettingsHooks& hooks) {
  CrLineSplitter lines(kMaxSettingsLine);
  lines.Feed(content, [&](std::string_view line) {
    ApplySettingsLine(line, settings, hooks);
    return true;
  });
}

bool ReadSettingsFile(const std::filesystem::path& dataDirectory, ProgramSettings& settings,
                      const SettingsHooks& hooks, const MessageSink& messages) {
  // These five fields are reset even if the file turns out to be missing. The others, such as
  // lastPhone, lastProfile and map, keep the caller's values unless a line replaces them.
  settings.comPort = 1;
  settings.portPath.clear();
  settings.updFilePath = PathToUtf8(dataDirectory / "ov.prg");
  settings.timeParam = 2;
  settings.timeBias = TimeOfDay{};

  // A copy, since the caller's hooks are const and the profile check may have to be added. The
  // added check holds its own copy of the directory.
  SettingsHooks withProfiles = hooks;
  if (!withProfiles.profileExists)
    withProfiles.profileExists = [dataDirectory](const std::string& name) { return ProfileExists(dataDirectory, name); };
  // Lines are applied as they complete, so a read error keeps what came before.
  CrLineSplitter lines(kMaxSettingsLine);
  // A chunk may end in the middle of a line, so one splitter serves all chunks and carries the
  // unfinished part over to the next.
  const FileReadStatus status =
      ReadBoundedFile(dataDirectory / kSettingsFileName, kMaxSettingsFileSize, [&](std::string_view chunk) {
        return lines.Feed(chunk, [&](std::string_view line) {
          ApplySettingsLine(line, settings, withProfiles);
          return true;
        });
      });
  // No message here: a missing or forbidden file leaves the reset values in place, and the caller
  // learns of it only from the result.
  if (status.error == FileReadError::kMissing || status.error == FileReadError::kAccessDenied) return false;
  if (!status.ok()) {
    Tell(messages, MessageIcon::kError, std::string(text::UserText(kReadErrorText)) + "\n" + DescribeFileReadError(status));
    return false;
  }
  return true;
}

std::string FormatSettings(const ProgramSettings& settings) {
  std::string text;
  // Each value passes through OneLine here, so none can add a line of its own to the file.
  auto add = [&text](std::string_view key, std::string_view value) {
    text.append(key).append(OneLine(value)).append("\r\n");
  };
  // Written even when a device path is in use, so the COM number survives a read and write.
  add("COM=", std::to_string(settings.comPort));
  // Readers that do not know "Port=" skip it, so the file stays readable by them.
  if (!settings.portPath.empty()) add("Port=", settings.portPath);
  add("UpdFilePath=", settings.updFilePath);
  add("LastPhone=", settings.lastPhone);
  add("StopGPRSmode=", settings.stopGprsMode ? "1" : "0");
  add("TimeParam=", std::to_string(settings.timeParam));
  add("TimeBias=", FormatTimeOfDay(settings.timeBias));
  // Without a profile the line is left out altogether; an empty "LastProfile=" would be read back
  // as a profile with an empty name and put to the existence check.
  if (settings.lastProfile) add("LastProfile=", *settings.lastProfile);
  if (!settings.reportFolder.empty()) add("ReportFolder=", settings.reportFolder);
  const maps::MapSettings& map = settings.map;
  // Compared with the default address, not with an empty one as the next two are, so the line
  // appears only for an address that differs from the default.
  if (map.tileUrl != maps::kDefaultTileUrl) add("TileUrl=", map.tileUrl);
  if (!map.tileAttribution.empty()) add("TileAttribution=", map.tileAttribution);
  if (!map.mapFile.empty()) add("MapFile=", map.mapFile);
  // An unanswered notice must leave no line: "OnlineMaps=0" would be read back as a refusal.
  if (map.online != maps::OnlineMapsAnswer::kNotAsked)
    add("OnlineMaps=", map.online == maps::OnlineMapsAnswer::kOn ? "1" : "0");
  return text;
}

bool WriteSettingsFile(const std::filesystem::path& dataDirectory, const ProgramSettings& settings,
                       const MessageSink& messages) {
  const std::string text = FormatSettings(settings);
  const std::filesystem::path path = dataDirectory / kSettingsFileName;
  std::error_code error;
  // The text goes out as raw bytes, so the CR LF ends set by FormatSettings reach the file
  // unchanged. `error` receives the cause that the message below reports.
  const WriteOutcome outcome = WriteFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error);
  if (outcome == WriteOutcome::kWritten) return true;
  Tell(messages, MessageIcon::kError,
       std::string(text::UserText(kWriteErrorText)) + "\n" + WriteFailureDetails(path, error));
  return false;
}

}  // namespace orvanta
