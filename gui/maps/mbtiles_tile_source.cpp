/*
 * Answers tile requests from one opened map file. Request hands each tile to Qt's global thread
 * pool, where the shared reader fetches the bytes and DecodeTile makes the image; the outcome
 * travels back through the handoff and leaves as tileArrived or tileFailed. A tile stays in
 * pending_ from the request until that callback.
 */
#include "maps/mbtiles_tile_source.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

#include "link/handoff.h"
#include "maps/mbtiles_reader.h"
#include "maps/tile_decoder.h"
#include "maps/tile_image.h"
#include "widgets/path_text.h"

namespace orvanta::gui {
namespace {
QString Text(const char* text) { return QCoreApplication::translate("MbtilesTileSource", text); }

QString OpenErrorText(maps::MbtilesError error) {
  switch (error) {
    case maps::MbtilesError::kNone: break;
    case maps::MbtilesError::kCannotOpen: return Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "файл не открывается"));
    case maps::MbtilesError::kNotSqlite: return Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "это не файл MBTiles (не база SQLite)"));
    case maps::MbtilesError::kNoTilesTable: return Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "в файле нет таблицы тайлов"));
    case maps::MbtilesError::kCorrupt: return Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "файл поврежден"));
    case maps::MbtilesError::kVectorTiles: return Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "векторные тайлы не поддерживаются"));
  }
  // Reached for kNone, which has no text.
  return {};
}
}  // namespace

std::unique_ptr<MbtilesTileSource> MbtilesTileSource::Open(const QString& path, QString* error) {
  maps::MbtilesError failure = maps::MbtilesError::kNone;
  std::shared_ptr<const maps::MbtilesReader> reader = maps::MbtilesReader::Open(FsPath(path), &failure);
  if (!reader) {
    *error = OpenErrorText(failure);
    return nullptr;
  }
  // The file's own attribution, else its name (or the file's).
  QString attribution = QString::fromStdString(reader->Info().attribution);
  if (attribution.isEmpty()) attribution = QString::fromStdString(reader->Info().name);
  if (attribution.isEmpty()) attribution = QFileInfo(path).fileName();
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  return std::unique_ptr<MbtilesTileSource>(new MbtilesTileSource(std::move(reader), attribution));
}

MbtilesTileSource::MbtilesTileSource(std::shared_ptr<const maps::MbtilesReader> reader, QString attribution)
    : reader_(std::move(reader)), attribution_(std::move(attribution)), handoff_(Handoff::To(this)) {}

// Tasks still in the pool carry a raw pointer to this source; detaching keeps their posted
// callbacks from running on it once it is gone.
MbtilesTileSource::~MbtilesTileSource() { handoff_->Detach(); }

maps::ZoomRange MbtilesTileSource::Zooms() const { return reader_->Info().zooms; }

void MbtilesTileSource::Request(const maps::TileId& tile) {
  // A repeated request for a tile under way ends here; after the answer the same tile can be asked
  // for again.
  if (!pending_.insert(tile).second) return;
  // The task keeps the reader and the handoff; the source may go first.
  QThreadPool::globalInstance()->start([self = this, reader = reader_, handoff = handoff_, tile] {
    // Several pool threads may be in here at once on the same reader, so its Tile() has to bear
    // concurrent calls.
    const maps::TileRead read = reader->Tile(tile, maps::kMaxTileBytes);
    DecodedTile decoded;
    // Any other status leaves both the image and the error empty, which is how a tile absent from
    // the file gets through.
    if (read.status == maps::TileReadStatus::kFound)
      decoded = DecodeTile(QByteArray(reinterpret_cast<const char*>(read.bytes.data()), qsizetype(read.bytes.size())));
    else if (read.status == maps::TileReadStatus::kTooLarge)
      decoded.error = Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "слишком большой тайл"));
    else if (read.status == maps::TileReadStatus::kError)
      decoded.error = Text(QT_TRANSLATE_NOOP("MbtilesTileSource", "файл поврежден"));
    handoff->Post([self, tile, decoded = std::move(decoded)] {
      // Erased before the signal, so that a slot asking for the tile again at once is not turned
      // away as a duplicate.
      self->pending_.erase(tile);
      // The error decides, not the image: a null image alone is a valid answer.
      if (!decoded.error.isEmpty())
        emit self->tileFailed(tile, decoded.error);
      else
        emit self->tileArrived(tile, decoded.image);  // null: the file has no such tile
    });
  });
}

}  // namespace orvanta::gui
