#pragma once
// Where the map's tiles come from, decided from the program's settings and
// the environment: a map file first when one is set; else the tile server of
// ORVANTA_TILE_URL when that variable is set (tests and kiosks: no question
// is asked, and an empty value means no online map); else the server of the
// settings, unless online maps were turned off or the address is empty.
#include <optional>
#include <string>

#include "maps/tile_url.h"

namespace orvanta::maps {

// Whether the user has answered the notice that positions go to the tile
// server: not yet (it is shown the first time tiles would be fetched), kept
// on, or turned off.
enum class OnlineMapsAnswer { kNotAsked, kOn, kOff };

struct MapSettings {
  std::string tileUrl = kDefaultTileUrl;
  std::string tileAttribution;  // for another server than the default; empty: its host name is shown
  std::string mapFile;          // an MBTiles file (UTF-8 path); empty: none
  OnlineMapsAnswer online = OnlineMapsAnswer::kNotAsked;
  friend bool operator==(const MapSettings&, const MapSettings&) = default;
};

struct TileSourceChoice {
  std::string mapFile;              // non-empty: tiles from this file
  std::optional<TileUrlTemplate> online;  // the server, after the file or without one
  std::string attribution;          // for the server's tiles
  bool askFirst = false;            // show the notice about positions going to the server
  // Set when an address was given but is no valid template (the map says so).
  std::optional<TileUrlError> urlError;
};

// `environmentUrl`: ORVANTA_TILE_URL's value when the variable is set.
TileSourceChoice ChooseTileSource(const MapSettings& settings, const std::optional<std::string>& environmentUrl);

}  // namespace orvanta::maps
