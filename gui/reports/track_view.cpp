/*
 * Turns the table's reports into a coloured track line and answers clicks on it. Refresh rebuilds
 * the positions, bands, speeds and bounds from the table, then either follows the newest point or
 * reports changed content to the map base. Painting works from those stored world points through
 * the current viewport, while clicks go through a separate projection in pixels. That projection
 * is cached and marked stale by a rebuild or a moved view, so it is worked out again when next
 * asked for.
 */
#include "reports/track_view.h"

#include <QPainter>
#include <array>

namespace orvanta::gui {

namespace {
QColor Colour(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }
}  // namespace

TrackView::TrackView(QWidget* parent) : MapView(parent) {
  setObjectName(QStringLiteral("trackView"));
  setAccessibleName(tr("Трек"));
  SetTimeSpan(QString());
}

void TrackView::SetTable(const ReportTable* table) {
  table_ = table;
  Refresh();
}

void TrackView::SetTimeSpan(const QString& span) {
  const size_t points = levels_.Points().size();
  // The count comes from the last rebuild, so a call made before Refresh would still describe the
  // previous track.
  setAccessibleDescription(points == 0 ? tr("Нет точек") : tr("Точек: %1, %2").arg(points).arg(span));
}

void TrackView::SetSelected(std::optional<ReportTable::Id> id) {
  if (id == selected_) return;
  selected_ = id;
  update();
}

void TrackView::SetFollowNewest(bool on) {
  followNewest_ = on;
  // Switching the mode on jumps to the newest point at once, even if the user has moved the map;
  // Refresh does respect such a move.
  if (on && !levels_.Points().empty()) Follow(levels_.Points().back());
}

void TrackView::Refresh() {
  // The rebuild comes first because both branches below rely on the new points and bounds.
  Rebuild();
  if (followNewest_ && !levels_.Points().empty() && !UserMoved())
    Follow(levels_.Points().back());
  else
    ContentChanged();
}

void TrackView::Rebuild() {
  std::vector<maps::WorldPoint> points;
  std::vector<uint8_t> bands;
  reportOf_.clear();
  speeds_.clear();
  bounds_ = {};
  const auto reports = table_ ? table_->Received() : std::span<const ReportPoint>();
  // Counts the reports without a position too, because the projection refers to reports by their
  // place in the whole table.
  reports_ = reports.size();
  for (size_t i = 0; i < reports.size(); ++i) {
    const ReportPoint& r = reports[i];
    // Skipped reports leave a gap in the numbering, so point and report indices differ: with
    // reports 0, 1, 2 and no position in 1, reportOf_ becomes {0, 2}. The points, bands, speeds_
    // and reportOf_ must grow together, since one index reads them all.
    if (!HasTrackPosition(r)) continue;
    const maps::WorldPoint p = maps::ToWorld(r.latitude, r.longitude);
    points.push_back(p);
    bands.push_back(uint8_t(SpeedBand(r.speed)));
    speeds_.push_back(r.speed);
    reportOf_.push_back(i);
    bounds_.Add(p);
  }
  levels_ = maps::TrackLevels(std::move(points), std::move(bands));
  projectionStale_ = true;
}

const TrackProjection& TrackView::Projection() const {
  // The cache is mutable so that this const getter can fill it. Many moves between two clicks then
  // cost one projection, not one each.
  if (projectionStale_) {
    std::vector<TrackPoint> placed;
    placed.reserve(reportOf_.size());
    const auto points = levels_.Points();
    for (size_t i = 0; i < points.size(); ++i) {
      const maps::ScreenPoint s = Viewport().ToScreen(points[i]);
      placed.push_back(TrackPoint{s.x, s.y, reportOf_[i], speeds_[i]});
    }
    projection_ = TrackProjection(std::move(placed), reports_, Viewport().MetresPerPixel());
    projectionStale_ = false;
  }
  return projection_;
}

void TrackView::ClickedAt(QPointF at) {
  // Nearest yields the place of a report, not of a track point, so it can go out as an Id without
  // a lookup. A click with nothing in reach emits nothing.
  if (const auto index = Projection().Nearest(at.x(), at.y(), kClickRadius)) emit reportClicked(ReportTable::Id(*index));
}

void TrackView::DrawContent(QPainter& painter) {
  if (levels_.Points().empty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, tr("Нет отчетов с координатами"));
    segmentsDrawn_ = 0;
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  DrawTrack(painter);
  DrawLegend(painter);
}

void TrackView::DrawTrack(QPainter& painter) {
  const maps::MapViewport& view = Viewport();
  const auto points = levels_.Points();
  const auto bands = levels_.Bands();
  // These are indices into points and bands, not the points themselves, so each use below goes
  // through kept.
  const std::vector<uint32_t>& kept = levels_.ForZoom(view.Zoom());
  static constexpr size_t kMaxSmoothSegments = 3000;
  // Consecutive segments of one speed band go as one polyline (one stroke,
  // joins instead of caps); segments wholly outside the window are left out.
  const QRectF visible = QRectF(rect()).adjusted(-4, -4, 4, 4);
  std::vector<QPolygonF> runs;
  std::vector<uint8_t> runBands;
  segmentsDrawn_ = 0;
  bool open = false;
  for (size_t k = 1; k < kept.size(); ++k) {
    const maps::ScreenPoint a = view.ToScreen(points[kept[k - 1]]), b = view.ToScreen(points[kept[k]]);
    // Tests the bounding box of the segment: one that crosses the window is never lost, though a
    // diagonal passing near a corner may be drawn needlessly. The margin of 4 pixels leaves room
    // for the width of the pen.
    if (std::max(a.x, b.x) < visible.left() || std::min(a.x, b.x) > visible.right() ||
        std::max(a.y, b.y) < visible.top() || std::min(a.y, b.y) > visible.bottom()) {
      // Ends the run, or the next visible segment would be joined to it by a false straight line.
      open = false;
      continue;
    }
    const uint8_t band = bands[kept[k]];
    // A segment takes the band of its end point. A new run begins at the start point a, which the
    // previous run ended on, so a colour change leaves no gap: end bands 2, 2, 5 give one run of
    // three points and one of two.
    if (!open || runBands.back() != band) {
      runs.emplace_back();
      runs.back() << QPointF(a.x, a.y);
      runBands.push_back(band);
      open = true;
    }
    runs.back() << QPointF(b.x, b.y);
    ++segmentsDrawn_;
  }
  // A dense picture (a full memory seen whole) draws without antialiasing:
  // the lines cover each other and a frame stays within its time.
  if (segmentsDrawn_ > kMaxSmoothSegments) painter.setRenderHint(QPainter::Antialiasing, false);
  // Going band by band sets each pen once, and the higher bands end up on top where stretches
  // cross.
  for (int band = 0; band < kSpeedBands; ++band) {
    painter.setPen(QPen(Colour(SpeedBandColour(band)), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (size_t r = 0; r < runs.size(); ++r)
      if (runBands[r] == band) painter.drawPolyline(runs[r]);
  }
  painter.setRenderHint(QPainter::Antialiasing);

  // Start (green) and end (red).
  const auto marker = [&](maps::WorldPoint at, const QColor& fill, const QString& label) {
    const maps::ScreenPoint p = view.ToScreen(at);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(p.x, p.y), 5, 5);
    // Clears the fill, which would otherwise also cover the inside of the selection ring drawn
    // later.
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QPointF(p.x + 8, p.y - 6), label);
  };
  marker(points.front(), QColor(30, 170, 60), tr("Начало"));
  if (points.size() > 1) marker(points.back(), QColor(210, 40, 40), tr("Конец"));

  if (selected_) {
    // The binary search works because Rebuild adds report indices in rising order. A selected
    // report without a position is not found and gets no ring.
    const auto it = std::lower_bound(reportOf_.begin(), reportOf_.end(), size_t(*selected_));
    if (it != reportOf_.end() && *it == size_t(*selected_)) {
      const maps::ScreenPoint p = view.ToScreen(points[size_t(it - reportOf_.begin())]);
      painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 3));
      painter.drawEllipse(QPointF(p.x, p.y), 8, 8);
    }
  }
}

void TrackView::DrawLegend(QPainter& painter) const {
  // The speed bands as a strip in the lower left corner.
  const int cell = 8, x0 = 8, y0 = height() - 22;
  QColor back = palette().color(QPalette::Base);
  back.setAlpha(200);
  painter.fillRect(QRectF(x0 - 4, y0 - 4, kSpeedBands * cell + 8, 24), back);
  for (int band = 0; band < kSpeedBands; ++band)
    painter.fillRect(x0 + band * cell, y0, cell, 6, Colour(SpeedBandColour(band)));
  painter.setPen(palette().color(QPalette::Text));
  QFont small = font();
  // Keeps the text at 6 points or more when the widget's own font is small.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  painter.save();
  painter.setFont(small);
  painter.drawText(QPointF(x0, y0 + 16), QStringLiteral("0"));
  // The last band has no upper end, so its label is its lower edge with a plus sign.
  painter.drawText(QPointF(x0 + kSpeedBands * cell - 10, y0 + 16),
                   tr("%1+ км/ч").arg((kSpeedBands - 1) * kSpeedBandWidth));
  painter.restore();
}

}  // namespace orvanta::gui
