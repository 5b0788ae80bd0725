#pragma once
// Where a map view's tiles come from: a tile server or a map file. A request
// is answered later, never inside the call, by tileArrived or tileFailed on
// the GUI thread; reading and decoding happen elsewhere, so a slow source
// never holds the window up.
#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

#include "maps/map_viewport.h"
#include "maps/web_mercator.h"

namespace orvanta::gui {

class TileSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual maps::ZoomRange Zooms() const = 0;
  // Always shown on the map drawn from this source.
  virtual QString Attribution() const = 0;
  // Asks for a tile; asking again for one under way changes nothing.
  virtual void Request(const maps::TileId& tile) = 0;
  // The tiles the view still wants: requests for others that have not
  // started yet are dropped.
  virtual void Retain(const std::vector<maps::TileId>& wanted) { (void)wanted; }

 signals:
  void tileArrived(orvanta::maps::TileId tile, QImage image);
  // `reason` is a user text. A map file that lacks a tile sends a null
  // image: an empty square, no failure.
  void tileFailed(orvanta::maps::TileId tile, QString reason);
};

}  // namespace orvanta::gui
