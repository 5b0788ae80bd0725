#pragma once
// An offline map in an MBTiles file: an SQLite database whose table (or
// view) "tiles" holds the images by zoom_level, tile_column and tile_row,
// rows counted from the south (tile_row = 2^z - 1 - y), and whose table
// "metadata" holds name/value pairs (name, attribution, format, minzoom,
// maxzoom). The file is opened read-only and checked before use: one that is
// no SQLite database, or lacks the tiles table, is refused with the reason;
// a tile's bytes are bounded before they are read.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "maps/map_viewport.h"
#include "maps/web_mercator.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orvanta::maps {

enum class MbtilesError {
  kNone,
  kCannotOpen,   // missing, unreadable
  kNotSqlite,    // no SQLite database
  kNoTilesTable, // no "tiles" with the four columns
  kCorrupt,      // SQLite finds the file damaged
  kVectorTiles,  // format "pbf": vector tiles, which the map does not draw
};

enum class TileReadStatus { kFound, kMissing, kTooLarge, kError };

struct TileRead {
  TileReadStatus status = TileReadStatus::kMissing;
  std::vector<uint8_t> bytes;
};

class MbtilesReader {
 public:
  struct Metadata {
    std::string name, attribution, format;
    ZoomRange zooms{0, 0};
  };

  // The reader, or null with `error` set.
  static std::unique_ptr<MbtilesReader> Open(const std::filesystem::path& file, MbtilesError* error);
  ~MbtilesReader();
  MbtilesReader(const MbtilesReader&) = delete;
  MbtilesReader& operator=(const MbtilesReader&) = delete;

  const Metadata& Info() const { return metadata_; }
  // One tile by its z/x/y address (y from the north, as the map counts),
  // at most `maxBytes` long. Safe to call from several threads.
  TileRead Tile(const TileId& tile, size_t maxBytes) const;

 private:
  MbtilesReader() = default;
  bool Prepare(MbtilesError* error);
  void ReadMetadata();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* length_ = nullptr;
  sqlite3_stmt* data_ = nullptr;
  mutable std::mutex mutex_;
  Metadata metadata_;
};

}  // namespace orvanta::maps
