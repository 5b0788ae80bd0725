#pragma once
// A tile server's address template: "https://host/path/{z}/{x}/{y}.png",
// the three placeholders replaced by a tile's zoom, column and row. Only
// http and https addresses are taken (the map must never open a local file
// or another protocol because a setting or an environment variable says so).
#include <optional>
#include <string>
#include <string_view>

#include "maps/web_mercator.h"

namespace orvanta::maps {

// The standard tile layer of OpenStreetMap and the attribution its tile
// usage policy asks for on every map drawn from it.
inline constexpr const char* kDefaultTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* kOpenStreetMapAttribution = "© OpenStreetMap contributors";

inline constexpr size_t kMaxTileUrlLength = 2048;

enum class TileUrlError {
  kNone,
  kTooLong,
  kBadScheme,        // neither http:// nor https://
  kNoHost,
  kBadCharacter,     // a space, a control character or a byte above 0x7E
  kMissingZoom,      // no {z}
  kMissingColumn,    // no {x}
  kMissingRow,       // no {y}
  kUnknownPlaceholder,
};

class TileUrlTemplate {
 public:
  // The template, or the first fault found in it.
  static TileUrlTemplate Parse(std::string_view text);

  bool Valid() const { return error_ == TileUrlError::kNone; }
  TileUrlError Error() const { return error_; }
  const std::string& Text() const { return text_; }
  // The server's host name ("tile.openstreetmap.org").
  const std::string& Host() const { return host_; }
  // The address of one tile; empty for an invalid template.
  std::string Expand(const TileId& tile) const;

 private:
  std::string text_, host_;
  TileUrlError error_ = TileUrlError::kNone;
};

// Whether `url` starts with http:// or https:// (any case): the only
// schemes a tile request, or a redirect of one, may go to.
bool IsWebUrl(std::string_view url);

}  // namespace orvanta::maps
