#pragma once
// The web map's projection: positions on the earth as points of a square
// world (x eastwards, y southwards, both 0..1), split at zoom z into 2^z by
// 2^z tiles of kTileSize pixels, addressed as z/x/y from the north-west
// corner, as every tile server and map file numbers them.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvanta::maps {

inline constexpr int kTileSize = 256;
// The projection ends here: the square world's north and south edges.
inline constexpr double kMaxLatitude = 85.0511287798066;
// Zoom levels a tile address can have (the deepest any server offers).
inline constexpr int kMaxZoom = 22;

struct WorldPoint {
  double x = 0, y = 0;
  friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

struct LatLon {
  double latitude = 0, longitude = 0;
};

// A position a map can place: within the earth's ranges and not the (0, 0)
// a controller stores before its first fix.
bool IsPlaceablePosition(double latitude, double longitude);

// Latitudes beyond kMaxLatitude land on the world's edge.
WorldPoint ToWorld(double latitude, double longitude);
LatLon FromWorld(WorldPoint point);

// The world's side in pixels at `zoom`.
double WorldPixels(int zoom);
// Metres on the ground per pixel at `zoom`, at `latitude`.
double MetresPerPixel(double latitude, int zoom);

struct TileId {
  int z = 0, x = 0, y = 0;
  friend auto operator<=>(const TileId&, const TileId&) = default;
};

struct TileIdHash {
  size_t operator()(const TileId& t) const {
    return std::hash<uint64_t>()((uint64_t(uint32_t(t.z)) << 48) ^ (uint64_t(uint32_t(t.x)) << 24) ^ uint32_t(t.y));
  }
};

// Whether z/x/y names a tile of the world (0 <= x, y < 2^z).
bool IsValidTile(const TileId& tile);

}  // namespace orvanta::maps
