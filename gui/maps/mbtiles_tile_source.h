#pragma once
// Tiles from an MBTiles map file, read and decoded on the thread pool (a
// large file on a slow disk never holds the window up). Open() checks the
// file first and tells why it cannot be used.
#include <memory>
#include <set>

#include "maps/tile_source.h"

namespace orvanta::maps {
class MbtilesReader;
}

namespace orvanta::gui {

class Handoff;

class MbtilesTileSource : public TileSource {
  Q_OBJECT
 public:
  // The source, or null with `error` (a user text) set.
  static std::unique_ptr<MbtilesTileSource> Open(const QString& path, QString* error);
  ~MbtilesTileSource() override;

  maps::ZoomRange Zooms() const override;
  QString Attribution() const override { return attribution_; }
  void Request(const maps::TileId& tile) override;

 private:
  MbtilesTileSource(std::shared_ptr<const maps::MbtilesReader> reader, QString attribution);

  std::shared_ptr<const maps::MbtilesReader> reader_;
  QString attribution_;
  std::set<maps::TileId> pending_;
  std::shared_ptr<Handoff> handoff_;
};

}  // namespace orvanta::gui
