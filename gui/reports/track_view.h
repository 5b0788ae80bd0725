#pragma once
// The track of the loaded reports on a map: their positions joined in the
// order the controller stored them, each stretch coloured by its speed, the
// start and the end marked, the selected report ringed, a speed legend, and
// the map's scale bar and attribution. The line is simplified for the zoom
// level (a full memory draws in a few thousand segments). A click near a
// point selects its report; in real-time mode the view follows the newest
// position unless the user has moved the map.
#include <optional>
#include <vector>

#include "maps/map_view.h"
#include "maps/track_levels.h"
#include "reports/report_table.h"
#include "reports/track_geometry.h"

namespace orvanta::gui {

class TrackView : public MapView {
  Q_OBJECT
 public:
  static constexpr int kClickRadius = 12;

  explicit TrackView(QWidget* parent = nullptr);

  // The reports shown (kept by reference; call Refresh when they change).
  void SetTable(const orvanta::ReportTable* table);
  // What a screen reader hears of the track: how many points it has and
  // `span`, the time span of the reports as the viewer shows it.
  void SetTimeSpan(const QString& span);
  // The report ringed on the track (its place in the received order).
  void SetSelected(std::optional<orvanta::ReportTable::Id> id);
  std::optional<orvanta::ReportTable::Id> Selected() const { return selected_; }
  // Real-time mode: the view keeps the newest position in its middle.
  void SetFollowNewest(bool on);

  // The points where they are drawn now (for clicks and tests).
  const orvanta::TrackProjection& Projection() const;
  // Segments drawn in the last paint (for the benchmarks).
  size_t SegmentsDrawn() const { return segmentsDrawn_; }

  QSize sizeHint() const override { return {360, 240}; }
  QSize minimumSizeHint() const override { return {160, 120}; }

 public slots:
  void Refresh();

 signals:
  // A click near the point of a report.
  void reportClicked(orvanta::ReportTable::Id id);

 protected:
  maps::WorldBounds ContentBounds() const override { return bounds_; }
  void DrawContent(QPainter& painter) override;
  void ClickedAt(QPointF at) override;
  void ViewMoved() override { projectionStale_ = true; }

 private:
  void Rebuild();
  void DrawTrack(QPainter& painter);
  void DrawLegend(QPainter& painter) const;

  const orvanta::ReportTable* table_ = nullptr;
  std::optional<orvanta::ReportTable::Id> selected_;
  bool followNewest_ = false;
  // The placed reports in world units, their reports and speed bands.
  orvanta::maps::TrackLevels levels_;
  std::vector<size_t> reportOf_;
  std::vector<uint8_t> speeds_;
  size_t reports_ = 0;
  orvanta::maps::WorldBounds bounds_;
  mutable orvanta::TrackProjection projection_;
  mutable bool projectionStale_ = true;
  size_t segmentsDrawn_ = 0;
};

}  // namespace orvanta::gui
