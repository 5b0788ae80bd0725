// Arbitrary bytes as the settings file: applying them must never crash, and
// what is written back must read back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvanta::ProgramSettings settings;
  int hookCalls = 0;
  orvanta::SettingsHooks hooks;
  hooks.onLastProfile = [&](const std::string&) { ++hookCalls; };
  hooks.onUpdFilePath = [&](const std::string&) { ++hookCalls; };
  hooks.onStopGprsMode = [&](bool) { ++hookCalls; };
  orvanta::ApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size), settings, hooks);

  // Whatever the values hold, the writer keeps one setting per line.
  const std::string text = orvanta::FormatSettings(settings);
  size_t lines = 0;
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) ++lines;
  const maps::MapSettings& map = settings.map;
  const size_t expected = 6 + !settings.portPath.empty() + settings.lastProfile.has_value() +
                          !settings.reportFolder.empty() + (map.tileUrl != maps::kDefaultTileUrl) +
                          !map.tileAttribution.empty() + !map.mapFile.empty() +
                          (map.online != maps::OnlineMapsAnswer::kNotAsked);
  if (lines != expected || text.find('\n') != text.find("\r\n") + 1) std::abort();
  orvanta::ProgramSettings again;
  orvanta::ApplySettingsText(text, again);
  // The map's lines read back as written.
  if (!(again.map == map)) std::abort();
  return 0;
}
