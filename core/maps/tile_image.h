#pragma once
// What a tile's bytes claim to be, read from their first bytes before any
// decoder sees them: a map shows raster tiles (PNG, JPEG, WebP); a vector
// tile (gzip-packed protocol buffers) or anything else is refused at once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvanta::maps {

// Bounds on a tile before decoding: its bytes, and the pixels its image may
// have (512 x 512 "retina" tiles pass, a decompression bomb does not).
inline constexpr size_t kMaxTileBytes = 2 * 1024 * 1024;
inline constexpr int kMaxTileSide = 1024;

enum class TileFormat { kUnknown, kPng, kJpeg, kWebp, kVector };

TileFormat SniffTileFormat(std::span<const uint8_t> bytes);

// An attribution as plain text for the map's corner: HTML tags (map files
// often carry a link) dropped, the usual entities decoded, white space
// folded, cut at kMaxAttributionLength characters.
inline constexpr size_t kMaxAttributionLength = 200;
std::string PlainAttribution(std::string_view html);

}  // namespace orvanta::maps
