// The MBTiles reader on files made here: tiles found under the map's z/x/y
// with the file's rows counted from the south, the metadata, and the files
// it refuses (no SQLite, no tiles table, vector tiles, a damaged database)
// and the tiles it does not hand out (too large).
#include "maps/mbtiles_reader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "common/temp_dir.h"
#include "maps/tile_image.h"

using namespace orvanta::maps;

namespace {

// A map file written with SQLite directly: `schema` then `rows`.
std::filesystem::path MakeFile(const testutil::TempDir& dir, const std::string& name, const std::string& sql) {
  const auto path = dir / name;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return path;
}

constexpr const char* kSchema =
    "CREATE TABLE metadata (name TEXT, value TEXT);"
    "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
    "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);";

MbtilesError OpenError(const std::filesystem::path& path) {
  MbtilesError error = MbtilesError::kNone;
  EXPECT_EQ(MbtilesReader::Open(path, &error), nullptr);
  return error;
}

TEST(MbtilesReader, FindsTilesByTheMapsRowsAndReadsTheMetadata) {
  testutil::TempDir dir;
  // Zoom 3 has 8 rows: the map's row y = 1 is the file's row 8 - 1 - 1 = 6.
  const auto path = MakeFile(dir, "region.mbtiles",
                             std::string(kSchema) +
                                 "INSERT INTO metadata VALUES ('name', 'Область'), ('format', 'png'),"
                                 " ('attribution', '<a href=\"x\">&copy; Депо</a>'), ('minzoom', '2'), ('maxzoom', '3');"
                                 "INSERT INTO tiles VALUES (3, 5, 6, X'89504E470D0A1A0A01'), (3, 5, 1, X'FFD8FF00'),"
                                 " (2, 0, 0, 'garbage');");
  MbtilesError error = MbtilesError::kCannotOpen;
  const auto reader = MbtilesReader::Open(path, &error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(error, MbtilesError::kNone);
  EXPECT_EQ(reader->Info().name, "Область");
  EXPECT_EQ(reader->Info().attribution, "© Депо");
  EXPECT_EQ(reader->Info().zooms, (ZoomRange{2, 3}));

  const TileRead png = reader->Tile({3, 5, 1}, kMaxTileBytes);
  ASSERT_EQ(png.status, TileReadStatus::kFound);
  EXPECT_EQ(SniffTileFormat(png.bytes), TileFormat::kPng);
  const TileRead jpeg = reader->Tile({3, 5, 6}, kMaxTileBytes);
  ASSERT_EQ(jpeg.status, TileReadStatus::kFound);
  EXPECT_EQ(SniffTileFormat(jpeg.bytes), TileFormat::kJpeg);
  EXPECT_EQ(reader->Tile({3, 4, 1}, kMaxTileBytes).status, TileReadStatus::kMissing);
  EXPECT_EQ(reader->Tile({3, 8, 1}, kMaxTileBytes).status, TileReadStatus::kMissing) << "no such tile in the world";
  // A garbage blob is handed out; its bytes say it is no image.
  const TileRead garbage = reader->Tile({2, 0, 3}, kMaxTileBytes);
  ASSERT_EQ(garbage.status, TileReadStatus::kFound);
  EXPECT_EQ(SniffTileFormat(garbage.bytes), TileFormat::kUnknown);
  EXPECT_EQ(reader->Tile({3, 5, 1}, 4).status, TileReadStatus::kTooLarge) << "bounded before it is read";
}

TEST(MbtilesReader, ZoomLevelsComeFromTheTilesWithoutMetadata) {
  testutil::TempDir dir;
  const auto path = MakeFile(dir, "bare.mbtiles",
                             "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
                             "INSERT INTO tiles VALUES (4, 0, 0, X'00'), (9, 0, 0, X'00'), (7, 0, 0, NULL);");
  MbtilesError error;
  const auto reader = MbtilesReader::Open(path, &error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Info().zooms, (ZoomRange{4, 9}));
  EXPECT_EQ(reader->Tile({7, 0, 127}, kMaxTileBytes).status, TileReadStatus::kMissing) << "a NULL tile is no tile";
}

TEST(MbtilesReader, RefusesFilesThatAreNoRasterMap) {
  testutil::TempDir dir;
  testutil::WriteAll(dir / "text.mbtiles", "these are not the tiles you are looking for");
  testutil::WriteAll(dir / "empty.mbtiles", "");
  // A database header followed by garbage.
  testutil::WriteAll(dir / "damaged.mbtiles", std::string("SQLite format 3\0", 16) + std::string(4096, '\xA5'));
  MakeFile(dir, "other.mbtiles", "CREATE TABLE notes (text TEXT);");
  MakeFile(dir, "columns.mbtiles", "CREATE TABLE tiles (z INTEGER, x INTEGER, y INTEGER, data BLOB);");
  MakeFile(dir, "vector.mbtiles", std::string(kSchema) + "INSERT INTO metadata VALUES ('format', 'pbf');");
  std::filesystem::create_directory(dir / "folder.mbtiles");

  struct Case {
    const char* name;
    MbtilesError error;
  };
  const Case cases[] = {
      {"missing.mbtiles", MbtilesError::kCannotOpen}, {"folder.mbtiles", MbtilesError::kCannotOpen},
      {"text.mbtiles", MbtilesError::kNotSqlite},     {"empty.mbtiles", MbtilesError::kNotSqlite},
      {"other.mbtiles", MbtilesError::kNoTilesTable}, {"columns.mbtiles", MbtilesError::kNoTilesTable},
      {"vector.mbtiles", MbtilesError::kVectorTiles},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenError(dir / c.name), c.error) << c.name;
  // A damaged database is refused whatever SQLite calls it.
  EXPECT_NE(OpenError(dir / "damaged.mbtiles"), MbtilesError::kNone);
}

}  // namespace
