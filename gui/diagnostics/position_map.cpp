#include "diagnostics/position_map.h"

#include <QPainter>
#include <QPainterPath>

namespace orvanta::gui {

PositionMap::PositionMap(QWidget* parent) : MapView(parent) {
  setObjectName(QStringLiteral("positionMap"));
  setAccessibleName(tr("Положение на карте"));
}

void PositionMap::SetPosition(std::optional<maps::LatLon> position, bool fresh) {
  fresh_ = fresh;
  if (!position) {
    update();
    return;
  }
  const maps::WorldPoint point = maps::ToWorld(position->latitude, position->longitude);
  const bool moved = !position_ || !(point == *position_);
  position_ = point;
  if (moved) {
    trail_.push_back(point);
    if (trail_.size() > kTrailLength) trail_.pop_front();
  }
  Follow(point);
  update();
}

maps::WorldBounds PositionMap::ContentBounds() const {
  maps::WorldBounds bounds;
  if (position_) bounds.Add(*position_);
  return bounds;
}

void PositionMap::DrawContent(QPainter& painter) {
  if (!position_) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, tr("Нет координат"));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const maps::MapViewport& view = Viewport();
  if (trail_.size() > 1) {
    QPainterPath path;
    for (size_t i = 0; i < trail_.size(); ++i) {
      const maps::ScreenPoint p = view.ToScreen(trail_[i]);
      if (i == 0) path.moveTo(p.x, p.y);
      else path.lineTo(p.x, p.y);
    }
    painter.setPen(QPen(QColor(90, 90, 90, 180), 2));
    painter.drawPath(path);
  }
  // Blue while the fix is fresh, grey when it is an old one.
  const maps::ScreenPoint p = view.ToScreen(*position_);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(fresh_ ? QColor(30, 110, 230) : QColor(130, 130, 130));
  painter.drawEllipse(QPointF(p.x, p.y), 7, 7);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace orvanta::gui
