/*
 * Paints map tiles with content on top, and pans and zooms them by mouse, wheel and keys. Painting
 * and input share viewport_, which ContentBounds is fitted into. Until the user pans or zooms,
 * userMoved_ is false and the view keeps fitting or following the content; FitContent returns it
 * to that state. SetMap swaps the tile source at run time, and without one the content is drawn on
 * a plain background.
 */
#include "maps/map_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "maps/map_notice.h"
#include "maps/scale_bar.h"
#include "maps/tile_layer.h"
#include "maps/tile_source.h"

namespace orvanta::gui {
namespace {
constexpr int kKeyPanPixels = 96;
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  sourceNote_ = tr("Карта отключена");
}

// Defined here because destroying layer_ needs the complete TileLayer type.
MapView::~MapView() = default;

void MapView::SetMap(const MapSetup& setup) {
  delete notice_;
  OpenedMapSource opened = OpenMapSource(setup);
  sourceNote_ = opened.note;
  answer_ = setup.answer;
  layer_.reset();
  if (opened.source) {
    // The zoom range is read before the source is moved into the layer.
    viewport_.SetZoomRange(opened.source->Zooms());
    layer_ = std::make_unique<TileLayer>(std::move(opened.source));
    connect(layer_.get(), &TileLayer::changed, this, qOverload<>(&QWidget::update));
    // Asks only when tiles really come from the server; a map file that opened leaves
    // opened.online false.
    if (opened.online && setup.choice.askFirst && setup.choice.online) {
      notice_ = new MapNotice(QString::fromStdString(setup.choice.online->Host()), this);
      connect(notice_, &MapNotice::answered, this, &MapView::OnNoticeAnswered);
      PlaceNotice();
      notice_->show();
    }
  } else {
    viewport_.SetZoomRange({});
  }
  // Unless ContentChanged fits the view now, the next Follow fits all the content before it starts
  // to centre.
  fitted_ = false;
  ContentChanged();
}

void MapView::OnNoticeAnswered(bool keepOnline) {
  notice_->hide();
  // Deleted later because this slot runs inside a click signal of the notice's own button.
  notice_->deleteLater();
  if (answer_) answer_(keepOnline);
  if (!keepOnline) {
    layer_.reset();
    sourceNote_ = tr("Онлайн-карта отключена");
    viewport_.SetZoomRange({});
    update();
  }
}

void MapView::PlaceNotice() {
  if (!notice_) return;
  // Leaves 8 pixels on each side: a 400 pixel view gives 384. The width is fixed before adjustSize
  // so that the height suits the wrapped text.
  const int width = std::max(this->width() - 16, 120);
  notice_->setFixedWidth(width);
  notice_->adjustSize();
  notice_->move(8, 8);
}

QString MapView::Attribution() const { return layer_ ? layer_->Source().Attribution() : QString(); }

QString MapView::Note() const {
  if (!layer_) return sourceNote_;
  // tilesDrawn_ comes from the latest paint, so a failure is not reported while at least one tile
  // is drawn.
  if (!layer_->LastFailure().isEmpty() && tilesDrawn_ == 0)
    return tr("Карта недоступна: %1").arg(layer_->LastFailure());
  return sourceNote_;  // a map file not opened, the server used instead
}

QString MapView::ScaleText() const {
  const maps::ScaleBar bar = maps::ChooseScaleBar(viewport_.MetresPerPixel(), width() / 4.0);
  if (bar.pixels <= 0) return {};
  return bar.kilometres ? tr("%1 км").arg(bar.value) : tr("%1 м").arg(bar.value);
}

void MapView::FitContent() {
  const maps::WorldBounds bounds = ContentBounds();
  // Cleared even when there is nothing to fit, so that ContentChanged can fit content arriving
  // later.
  userMoved_ = false;
  if (bounds.Empty()) return;
  viewport_.Fit(bounds, kFitMargin);
  fitted_ = true;
  ViewMoved();
  emit viewChanged();
  update();
}

void MapView::ContentChanged() {
  if (!userMoved_) {
    const maps::WorldBounds bounds = ContentBounds();
    if (!bounds.Empty()) {
      viewport_.Fit(bounds, kFitMargin);
      fitted_ = true;
      ViewMoved();
    }
  }
  update();
}

// The first call fits the whole content; later ones only move the centre and keep the zoom. While
// the content is empty fitted_ stays false, and each call tries the fit again.
void MapView::Follow(maps::WorldPoint point) {
  if (userMoved_) return;
  if (!fitted_) {
    FitContent();
    return;
  }
  viewport_.CentreOn(point);
  ViewMoved();
  update();
}

QImage MapView::RenderImage() {
  // A 400 by 300 view at ratio 2 gives 800 by 600 image pixels, still painted in 400 by 300
  // coordinates.
  QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatioF());
  image.fill(Qt::white);
  // Without children: the notice is no part of the picture.
  render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

void MapView::resizeEvent(QResizeEvent* event) {
  // The viewport needs its new size before ContentChanged fits the content into it.
  viewport_.Resize(width(), height());
  PlaceNotice();
  QWidget::resizeEvent(event);
  if (!userMoved_) ContentChanged();
  ViewMoved();
}

void MapView::Zoom(int steps, QPointF at) {
  // A zoom that ZoomAt refuses does not count as a user's move, so the view goes on following.
  if (!viewport_.ZoomAt(steps, at.x(), at.y())) return;
  userMoved_ = true;
  ViewMoved();
  emit viewChanged();
  update();
}

void MapView::Pan(double dx, double dy) {
  viewport_.PanPixels(dx, dy);
  userMoved_ = true;
  ViewMoved();
  emit viewChanged();
  update();
}

void MapView::wheelEvent(QWheelEvent* event) {
  // One wheel notch is usually 120. Smaller deltas add up: 50, 50 and 50 give no step, no step,
  // then one step with 30 carried over. Division truncates toward zero, so the other direction
  // works alike.
  wheelAngle_ += event->angleDelta().y();
  const int steps = wheelAngle_ / 120;
  wheelAngle_ -= steps * 120;
  if (steps != 0) Zoom(steps, event->position());
  event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
  const QPointF middle(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: Zoom(1, middle); break;
    case Qt::Key_Minus: Zoom(-1, middle); break;
    // Pan moves the picture, not the viewer: Left shifts it right by 96 pixels, as a drag to the
    // right would.
    case Qt::Key_Left: Pan(kKeyPanPixels, 0); break;
    case Qt::Key_Right: Pan(-kKeyPanPixels, 0); break;
    case Qt::Key_Up: Pan(0, kKeyPanPixels); break;
    case Qt::Key_Down: Pan(0, -kKeyPanPixels); break;
    case Qt::Key_Home:
      // Home also asks the layer to retry, and FitContent makes the view follow the content again.
      if (layer_) layer_->Retry();
      FitContent();
      break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  dragging_ = false;
  pressAt_ = dragFrom_ = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseMoveEvent(event);
  const QPointF at = event->position();
  // Shorter movements still count as a click. dragFrom_ stays at the press point meanwhile, so the
  // first Pan covers the whole distance and the picture does not lag behind the cursor.
  if (!dragging_ && (at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragging_) setCursor(Qt::ClosedHandCursor);
  dragging_ = true;
  Pan(at.x() - dragFrom_.x(), at.y() - dragFrom_.y());
  dragFrom_ = at;
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  // The end of a drag must not reach ClickedAt.
  if (dragging_) {
    dragging_ = false;
    unsetCursor();
    return;
  }
  ClickedAt(event->position());
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  // Set before Note is called below, which judges a failure by this paint's count. Without content
  // no tiles are painted.
  tilesDrawn_ = 0;
  const bool content = !ContentBounds().Empty();
  if (layer_ && content) tilesDrawn_ = layer_->Paint(painter, viewport_);
  DrawContent(painter);

  // Bottom right: the attribution in the corner, the scale bar above it.
  double bottom = height() - 2;
  if (layer_) {
    DrawCornerText(painter, Attribution(), true, bottom);
    bottom -= QFontMetricsF(painter.font()).height() + 2;
  }
  if (content) DrawScale(painter, bottom);
  const QString note = Note();
  // The notice occupies the same top edge, so the note waits until it is gone. With a font height
  // of 16 the bottom is 22 and the box 18 high, so it starts at 4.
  if (content && !note.isEmpty() && !notice_) DrawCornerText(painter, note, false, QFontMetricsF(font()).height() + 6);

  painter.setPen(palette().color(QPalette::Mid));
  painter.setBrush(Qt::NoBrush);
  // A one pixel outline is drawn one pixel beyond the rectangle's size, hence the reduction.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The box has 4 pixels of padding on each side of the text and is capped to leave 2 pixels at both
// edges. Text 100 wide in a 400 wide view gives a width of 108, from 290 to 398 on the right.
QRectF MapView::CornerBox(const QFontMetricsF& metrics, const QString& text, bool right, double bottom) const {
  const double w = std::min(metrics.horizontalAdvance(text) + 8, width() - 4.0), h = metrics.height() + 2;
  return QRectF(right ? width() - w - 2 : 2, bottom - h, w, h);
}

// Repeats the arguments paintEvent uses for the attribution, so both give the same box as long as
// DrawContent leaves the painter's font unchanged.
QRectF MapView::AttributionBox() const {
  if (!layer_) return {};
  return CornerBox(QFontMetricsF(font()), Attribution(), true, height() - 2);
}

void MapView::DrawCornerText(QPainter& painter, const QString& text, bool right, double bottom) const {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(painter.font());
  const QRectF box = CornerBox(metrics, text, right, bottom);
  const double w = box.width();
  QColor back = palette().color(QPalette::Base);
  back.setAlpha(210);
  painter.fillRect(box, back);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                   metrics.elidedText(text, Qt::ElideRight, w - 8));
}

void MapView::DrawScale(QPainter& painter, double bottom) const {
  // Must be the same call as in ScaleText, or the label would not belong to the bar.
  const maps::ScaleBar bar = maps::ChooseScaleBar(viewport_.MetresPerPixel(), width() / 4.0);
  if (bar.pixels <= 0) return;
  const double x1 = width() - 10, x0 = x1 - bar.pixels, y = bottom - 4;
  painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
  painter.drawLine(QPointF(x0, y), QPointF(x1, y));
  painter.drawLine(QPointF(x0, y - 4), QPointF(x0, y));
  painter.drawLine(QPointF(x1, y - 4), QPointF(x1, y));
  // The label may start 60 pixels left of the bar, so that it fits over a short one.
  painter.drawText(QRectF(x0 - 60, y - 18, bar.pixels + 60, 14), Qt::AlignRight | Qt::AlignBottom, ScaleText());
}

}  // namespace orvanta::gui
