#pragma once
// The tiles under a map view: asks its source for those the view covers,
// keeps the decoded ones in memory (bounded), draws what it has (a missing
// tile is drawn from a coarser one it holds, enlarged, until it comes), and
// remembers why tiles failed, for the view's note.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>
#include <set>

#include "maps/map_viewport.h"
#include "maps/tile_source.h"

class QPainter;

namespace orvanta::gui {

class TileLayer : public QObject {
  Q_OBJECT
 public:
  // Decoded tiles kept: about 64 MB of pixels.
  static constexpr int kMemoryTiles = 256;

  // Takes the source.
  explicit TileLayer(std::unique_ptr<TileSource> source, QObject* parent = nullptr);
  ~TileLayer() override;

  TileSource& Source() const { return *source_; }
  // Draws the tiles of `view` it holds and asks for the others. Returns how
  // many of the view's tiles it drew at their own zoom.
  int Paint(QPainter& painter, const maps::MapViewport& view);
  // Why the last tile failed; empty once one arrives again.
  const QString& LastFailure() const { return failure_; }
  // Tiles that failed are asked for again at the next paint (Home: the
  // server may be back).
  void Retry();
  // Whether any tile has arrived since the layer was made.
  bool AnyArrived() const { return arrived_ > 0; }
  // Tiles that failed and are not asked for again until Retry.
  int FailedCount() const { return int(failed_.size()); }

 signals:
  // A tile arrived or failed: the view paints again.
  void changed();

 private:
  void OnArrived(const maps::TileId& tile, const QImage& image);
  void OnFailed(const maps::TileId& tile, const QString& reason);
  // A coarser tile held that covers `tile`, with the part of it to draw.
  bool DrawFromCoarser(QPainter& painter, const maps::PlacedTile& placed);

  std::unique_ptr<TileSource> source_;
  QCache<maps::TileId, QImage> images_;
  std::set<maps::TileId> failed_;  // not asked for again until Retry
  QString failure_;
  int arrived_ = 0;
};

}  // namespace orvanta::gui
