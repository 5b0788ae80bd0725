#pragma once
// What a window needs to put a map under its drawing: where tiles come from
// (from the program's settings and ORVANTA_TILE_URL), the disk cache's
// folder and size, and where the answer to the first-use notice goes. The
// opener of a window makes it; a window without one draws on a plain canvas.
#include <QString>
#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <memory>

#include "maps/tile_source_choice.h"

namespace orvanta {
struct ProgramSettings;
}

namespace orvanta::gui {

class TileSource;

struct MapSetup {
  maps::TileSourceChoice choice;
  QString cacheDirectory;  // empty: no disk cache
  qint64 cacheBytes = 256LL * 1024 * 1024;
  // The user's answer to the notice: true keeps online maps, false turns
  // them off. Called once per answer; may be empty.
  std::function<void(bool keepOnline)> answer;
};

// The tile cache's folder in the data directory.
inline constexpr const char* kTileCacheFolder = "tiles";

// ORVANTA_TILE_URL when it is set (even when empty).
std::optional<std::string> TileUrlFromEnvironment();

MapSetup MapSetupFor(const ProgramSettings& settings, const std::filesystem::path& dataDirectory,
                     std::function<void(bool keepOnline)> answer);

struct OpenedMapSource {
  std::unique_ptr<TileSource> source;  // null: no map
  bool online = false;                 // from a tile server
  QString note;                        // why there is no map, or why the file is not used
};

// Opens the map file, else the tile server, as the setup says.
OpenedMapSource OpenMapSource(const MapSetup& setup);

// Why a tile server address is refused (user text).
QString TileUrlErrorText(maps::TileUrlError error);

}  // namespace orvanta::gui
