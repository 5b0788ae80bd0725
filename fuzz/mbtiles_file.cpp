// Arbitrary bytes as an MBTiles map file: opening it either fails with a
// reason or gives a reader whose tiles are found, missing or refused, never
// larger than the bound asked for; nothing crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "maps/mbtiles_reader.h"
#include "maps/tile_image.h"

using namespace orvanta::maps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One scratch file per run, removed as the run ends.
  static const struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz-mbtiles-" + std::to_string(::getpid()) + ".mbtiles");
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } scratch;
  const std::filesystem::path& file = scratch.path;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  MbtilesError error = MbtilesError::kNone;
  const auto reader = MbtilesReader::Open(file, &error);
  if (!reader) {
    if (error == MbtilesError::kNone) std::abort();
    return 0;
  }
  const ZoomRange zooms = reader->Info().zooms;
  if (zooms.min < 0 || zooms.max > kMaxZoom || zooms.min > zooms.max) std::abort();
  for (const TileId tile : {TileId{0, 0, 0}, TileId{1, 1, 0}, TileId{zooms.max, 0, 0}}) {
    const TileRead read = reader->Tile(tile, 4096);
    if (read.bytes.size() > 4096) std::abort();
  }
  return 0;
}
