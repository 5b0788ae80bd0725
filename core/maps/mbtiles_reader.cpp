/*
 * Opens an SQLite tile database in stages, then serves single tiles from it. Open checks the
 * header, connects, caps value sizes, prepares two tile statements and loads the metadata; a
 * failure at any stage returns null, and the destructor releases what exists by then. Tile runs
 * the two statements in turn, the length first and the bytes only if the length is acceptable. The
 * connection is opened without SQLite's own locking and the statements are shared, so mutex_ must
 * cover every use of them in Tile.
 */
#include "maps/mbtiles_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "fileio/bounded_file.h"
#include "maps/tile_image.h"
#include "platform/utf8_path.h"

namespace orvanta::maps {
namespace {

constexpr char kSqliteHeader[16] = "SQLite format 3";  // with its closing zero: 16 bytes

// Reads the first 16 bytes only (the file itself may be gigabytes); a FIFO
// or device is refused without blocking.
std::optional<bool> HasSqliteHeader(const std::filesystem::path& file) {
  std::string header;
  const FileReadStatus status = ReadBoundedFile(file, UINT64_MAX, [&](std::string_view chunk) {
    // Takes only the bytes still lacking, so header never exceeds 16 bytes and the subtraction
    // cannot wrap, however the chunks are split.
    header.append(chunk.substr(0, sizeof kSqliteHeader - header.size()));
    return header.size() < sizeof kSqliteHeader;
  });
  if (!status.ok()) return std::nullopt;
  // A readable file shorter than 16 bytes gives false, which Open reports as kNotSqlite; only a
  // failed read gives nullopt and kCannotOpen.
  return header.size() == sizeof kSqliteHeader && std::memcmp(header.data(), kSqliteHeader, sizeof kSqliteHeader) == 0;
}

MbtilesError ErrorOf(int code) {
  // The low byte is SQLite's primary result code; extended codes add detail above it.
  // SQLITE_IOERR_READ, 266, is 0x10A and so falls under SQLITE_IOERR, 10.
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
      return MbtilesError::kNotSqlite;
    case SQLITE_CORRUPT:
      return MbtilesError::kCorrupt;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      return MbtilesError::kCannotOpen;
    // Preparing a query on a missing table or column fails with the general SQLITE_ERROR, which
    // ends up here.
    default:
      return MbtilesError::kNoTilesTable;
  }
}

std::optional<int> ZoomValue(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12.5" and "12 " leave characters over and are refused, and
  // overflow shows in ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxZoom) return std::nullopt;
  return value;
}

std::string ColumnText(sqlite3_stmt* statement, int column, size_t maxBytes) {
  // Fetched before the byte count, so that sqlite3_column_bytes measures the text form of the
  // value. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, std::min(size_t(sqlite3_column_bytes(statement, column)), maxBytes));
}

}  // namespace

std::unique_ptr<MbtilesReader> MbtilesReader::Open(const std::filesystem::path& file, MbtilesError* error) {
  *error = MbtilesError::kNone;
  const std::optional<bool> sqlite = HasSqliteHeader(file);
  if (!sqlite) {
    *error = MbtilesError::kCannotOpen;
    return nullptr;
  }
  if (!*sqlite) {
    *error = MbtilesError::kNotSqlite;
    return nullptr;
  }
  // Owns the connection from here on, so each early return below closes it through the destructor.
  std::unique_ptr<MbtilesReader> reader(new MbtilesReader);
  // sqlite3_open_v2 takes UTF-8 names on every system.
  const int opened = sqlite3_open_v2(PathToUtf8(file).c_str(), &reader->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
  if (opened != SQLITE_OK) {
    *error = ErrorOf(opened);
    return nullptr;
  }
  // No blob or text longer than a tile may be: what a damaged file claims
  // stays bounded.
  sqlite3_limit(reader->db_, SQLITE_LIMIT_LENGTH, int(kMaxTileBytes) + 1);
  if (!reader->Prepare(error)) return nullptr;
  reader->ReadMetadata();
  // Needs ReadMetadata to have run. A file that states no format passes, as format is then empty.
  if (reader->metadata_.format == "pbf") {
    *error = MbtilesError::kVectorTiles;
    return nullptr;
  }
  return reader;
}

MbtilesReader::~MbtilesReader() {
  // Statements go before the connection, because sqlite3_close refuses to close while any are
  // left. All these calls accept null, which a half-opened reader relies on.
  sqlite3_finalize(length_);
  sqlite3_finalize(data_);
  sqlite3_close(db_);
}

// Preparing also serves as the schema check: SQLite resolves the table and its columns here, so a
// file lacking them fails before any tile is asked for.
bool MbtilesReader::Prepare(MbtilesError* error) {
  // The length first, so that a huge blob is refused before it is read.
  constexpr const char* kLength =
      "SELECT length(tile_data) FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";
  constexpr const char* kData =
      "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3";
  int result = sqlite3_prepare_v2(db_, kLength, -1, &length_, nullptr);
  if (result == SQLITE_OK) result = sqlite3_prepare_v2(db_, kData, -1, &data_, nullptr);
  if (result != SQLITE_OK) {
    *error = ErrorOf(result);
    return false;
  }
  return true;
}

void MbtilesReader::ReadMetadata() {
  sqlite3_stmt* statement = nullptr;
  bool haveMin = false, haveMax = false;
  if (sqlite3_prepare_v2(db_, "SELECT name, value FROM metadata", -1, &statement, nullptr) == SQLITE_OK) {
    constexpr size_t kMaxValue = 4096;
    // The row limit bounds the work on a file with endless metadata. If a name occurs twice, the
    // later usable value wins.
    for (int row = 0; row < 1000 && sqlite3_step(statement) == SQLITE_ROW; ++row) {
      const std::string name = ColumnText(statement, 0, 64), value = ColumnText(statement, 1, kMaxValue);
      if (name == "name") metadata_.name = PlainAttribution(value);
      else if (name == "attribution") metadata_.attribution = PlainAttribution(value);
      else if (name == "format") metadata_.format = value;
      else if (name == "minzoom" && ZoomValue(value)) metadata_.zooms.min = *ZoomValue(value), haveMin = true;
      else if (name == "maxzoom" && ZoomValue(value)) metadata_.zooms.max = *ZoomValue(value), haveMax = true;
    }
  }
  // Also reached when the metadata table is missing; statement is then null and the call does
  // nothing.
  sqlite3_finalize(statement);
  if (!haveMin || !haveMax) {
    // Without both in the metadata, the zoom levels the tiles have.
    statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
      // Clamped as a 64-bit number before narrowing, so an absurd level cannot wrap into range.
      // Over an empty table MIN gives NULL, which the type test above rejects, leaving the default
      // 0.
      if (!haveMin) metadata_.zooms.min = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(statement, 0), 0, kMaxZoom));
      if (!haveMax) metadata_.zooms.max = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(statement, 1), 0, kMaxZoom));
    }
    sqlite3_finalize(statement);
  }
  // Limits may come from different sources: a stated minimum of 8 with tiles only up to 5 becomes
  // 8 to 8.
  metadata_.zooms.max = std::max(metadata_.zooms.max, metadata_.zooms.min);
}

TileRead MbtilesReader::Tile(const TileId& tile, size_t maxBytes) const {
  if (!IsValidTile(tile)) return {TileReadStatus::kMissing, {}};
  // Flips the row to count from the south: at zoom 3, y = 1 becomes 8 - 1 - 1 = 6. The validity
  // check comes first, so the shift gets a sensible zoom.
  const int row = (1 << tile.z) - 1 - tile.y;
  std::lock_guard lock(mutex_);
  const auto bind = [&](sqlite3_stmt* statement) {
    // SQLite refuses to bind to a statement that is still mid-row. Resetting here also covers
    // earlier calls that returned before their own reset.
    sqlite3_reset(statement);
    sqlite3_bind_int(statement, 1, tile.z);
    sqlite3_bind_int(statement, 2, tile.x);
    sqlite3_bind_int(statement, 3, row);
  };
  bind(length_);
  int step = sqlite3_step(length_);
  if (step == SQLITE_DONE) return {TileReadStatus::kMissing, {}};
  if (step != SQLITE_ROW) return {TileReadStatus::kError, {}};
  if (sqlite3_column_type(length_, 0) == SQLITE_NULL) return {TileReadStatus::kMissing, {}};
  const sqlite3_int64 length = sqlite3_column_int64(length_, 0);
  sqlite3_reset(length_);
  if (length < 0 || uint64_t(length) > maxBytes) return {TileReadStatus::kTooLarge, {}};

  bind(data_);
  step = sqlite3_step(data_);
  TileRead read;
  if (step == SQLITE_ROW) {
    const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(data_, 0));
    const size_t size = size_t(sqlite3_column_bytes(data_, 0));
    // Measured again, because the row may have changed between the two queries.
    if (size > maxBytes) {
      read.status = TileReadStatus::kTooLarge;
    } else if (blob && size > 0) {
      read.status = TileReadStatus::kFound;
      // Copied before the reset below, which invalidates SQLite's blob pointer. An empty blob is
      // not copied and keeps the default kMissing.
      read.bytes.assign(blob, blob + size);
    }
  } else if (step != SQLITE_DONE) {
    read.status = TileReadStatus::kError;
  }
  sqlite3_reset(data_);
  return read;
}

}  // namespace orvanta::maps
