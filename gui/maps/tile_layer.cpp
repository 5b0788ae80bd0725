/*
 * Draws a view's tiles from a bounded memory cache and makes each paint the source's work list.
 * Paint draws what is held, fills gaps from coarser tiles and asks for the rest; OnArrived and
 * OnFailed record the answers and emit changed(), and the next paint finds the tile in images_ or
 * passes over it through failed_.
 */
#include "maps/tile_layer.h"

#include <QPainter>

namespace orvanta::maps {
// QCache's key: a tile's address.
inline size_t qHash(const TileId& tile, size_t seed = 0) { return TileIdHash()(tile) ^ seed; }
}  // namespace orvanta::maps

namespace orvanta::gui {
namespace {
constexpr int kCoarserLevels = 4;
}

TileLayer::TileLayer(std::unique_ptr<TileSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)), images_(kMemoryTiles) {
  connect(source_.get(), &TileSource::tileArrived, this, &TileLayer::OnArrived);
  connect(source_.get(), &TileSource::tileFailed, this, &TileLayer::OnFailed);
}

TileLayer::~TileLayer() = default;

int TileLayer::Paint(QPainter& painter, const maps::MapViewport& view) {
  const std::vector<maps::PlacedTile> tiles = view.VisibleTiles();
  std::vector<maps::TileId> wanted;
  int drawn = 0;
  for (const maps::PlacedTile& placed : tiles) {
    if (const QImage* image = images_.object(placed.tile)) {
      if (!image->isNull()) painter.drawImage(QPointF(placed.left, placed.top), *image);
      // A null image counts as drawn: the source has answered, and asking again would bring
      // nothing new.
      ++drawn;
      continue;
    }
    DrawFromCoarser(painter, placed);
    if (failed_.count(placed.tile)) continue;
    wanted.push_back(placed.tile);
  }
  // Called even with an empty list, and before the requests, so that queued tiles the view has
  // left make way first.
  source_->Retain(wanted);
  for (const maps::TileId& tile : wanted) source_->Request(tile);
  return drawn;
}

bool TileLayer::DrawFromCoarser(QPainter& painter, const maps::PlacedTile& placed) {
  for (int up = 1; up <= kCoarserLevels && placed.tile.z - up >= 0; ++up) {
    const maps::TileId coarse{placed.tile.z - up, placed.tile.x >> up, placed.tile.y >> up};
    const QImage* image = images_.object(coarse);
    if (!image || image->isNull()) continue;
    const int parts = 1 << up;
    const double side = double(maps::kTileSize) / parts;
    // Two levels up, x = 13 lies in coarse tile 3 (13 >> 2); parts is 4, and the piece starts at
    // 13 % 4 = 1 quarter of its width.
    const QRectF source((placed.tile.x % parts) * side, (placed.tile.y % parts) * side, side, side);
    painter.drawImage(QRectF(placed.left, placed.top, maps::kTileSize, maps::kTileSize), *image, source);
    return true;
  }
  return false;
}

void TileLayer::Retry() {
  failed_.clear();
  failure_.clear();
}

void TileLayer::OnArrived(const maps::TileId& tile, const QImage& image) {
  // The cache owns the copy and may evict it later; each insert costs 1, so kMemoryTiles counts
  // tiles.
  images_.insert(tile, new QImage(image));
  ++arrived_;
  failure_.clear();
  emit changed();
}

void TileLayer::OnFailed(const maps::TileId& tile, const QString& reason) {
  failed_.insert(tile);
  failure_ = reason;
  emit changed();
}

}  // namespace orvanta::gui
