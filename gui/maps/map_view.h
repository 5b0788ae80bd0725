#pragma once
// A map under a drawing: the tiles of its source behind whatever the
// subclass draws (a track, a position), with a scale bar and the source's
// attribution always in the corner. Wheel and +/- zoom over the source's
// levels, a drag or the arrow keys pan, Home fits the content again (and asks
// again for tiles that failed); once the user has moved the map, following a
// live position stops until Home.
// Without a source, or while tiles fail, the drawing stands on the plain
// canvas with a small note saying why.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "maps/map_notice.h"
#include "maps/map_setup.h"
#include "maps/map_viewport.h"

class QFontMetricsF;

namespace orvanta::gui {

class TileLayer;

class MapView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFitMargin = 24;

  explicit MapView(QWidget* parent = nullptr);
  ~MapView() override;

  // Where tiles come from; without a call, the plain canvas.
  void SetMap(const MapSetup& setup);

  const maps::MapViewport& Viewport() const { return viewport_; }
  // Fits the content and follows again (Home).
  void FitContent();
  // Whether the user has panned or zoomed since the last fit.
  bool UserMoved() const { return userMoved_; }

  // The map as an image with everything drawn on it (no notice), for "Сохранить изображение...".
  QImage RenderImage();

  // For tests and the screenshots.
  TileLayer* Layer() const { return layer_.get(); }
  QString Attribution() const;
  // Where the attribution stands in the picture (empty without a source).
  QRectF AttributionBox() const;
  QString Note() const;
  QString ScaleText() const;
  int TilesDrawn() const { return tilesDrawn_; }
  MapNotice* Notice() const { return notice_; }

 signals:
  // The view moved, by the user or a fit.
  void viewChanged();

 protected:
  // What the map is about: fitted on Home; empty bounds draw no tiles.
  virtual maps::WorldBounds ContentBounds() const = 0;
  virtual void DrawContent(QPainter& painter) = 0;
  // A click that was no drag.
  virtual void ClickedAt(QPointF at) { (void)at; }
  // Centres on `point` unless the user has moved the map.
  void Follow(maps::WorldPoint point);
  // The content changed: the tiles are fitted to it again unless the user
  // has moved the map.
  void ContentChanged();
  // The drawing's geometry changed (a zoom, a pan, a resize).
  virtual void ViewMoved() {}
  void DrawCornerText(QPainter& painter, const QString& text, bool right, double bottom) const;
  QRectF CornerBox(const QFontMetricsF& metrics, const QString& text, bool right, double bottom) const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Zoom(int steps, QPointF at);
  void Pan(double dx, double dy);
  void OnNoticeAnswered(bool keepOnline);
  void PlaceNotice();
  void DrawScale(QPainter& painter, double bottom) const;

  maps::MapViewport viewport_;
  std::unique_ptr<TileLayer> layer_;
  std::function<void(bool)> answer_;
  QString sourceNote_;
  QPointer<MapNotice> notice_;
  bool fitted_ = false;
  bool userMoved_ = false;
  int wheelAngle_ = 0;
  int tilesDrawn_ = 0;
  bool pressed_ = false, dragging_ = false;
  QPointF pressAt_, dragFrom_;
};

}  // namespace orvanta::gui
