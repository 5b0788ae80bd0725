#pragma once
// The controller's position on a map in the diagnostics window: a marker at
// the last valid fix and a grey trail of the fixes before it. The view keeps
// the position in its middle unless the user has moved the map (Home
// follows again).
#include <deque>
#include <optional>

#include "maps/map_view.h"

namespace orvanta::gui {

class PositionMap : public MapView {
  Q_OBJECT
 public:
  static constexpr size_t kTrailLength = 300;

  explicit PositionMap(QWidget* parent = nullptr);

  // A fix (fresh or kept from before), or none when the receiver has none.
  void SetPosition(std::optional<maps::LatLon> position, bool fresh);
  std::optional<maps::WorldPoint> Position() const { return position_; }

  QSize sizeHint() const override { return {480, 260}; }
  QSize minimumSizeHint() const override { return {160, 200}; }

 protected:
  maps::WorldBounds ContentBounds() const override;
  void DrawContent(QPainter& painter) override;

 private:
  std::optional<maps::WorldPoint> position_;
  bool fresh_ = false;
  std::deque<maps::WorldPoint> trail_;
};

}  // namespace orvanta::gui
