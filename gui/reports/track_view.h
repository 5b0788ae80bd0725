#pragma once
// The track of the loaded reports: their positions joined in the order the
// controller stored them, each stretch coloured by its speed, the start and
// the end marked, the selected report ringed, a speed legend and a scale bar.
// No map tiles (the program works offline): an equirectangular projection of
// the reports' bounding box. A click near a point selects its report.
#include <QWidget>
#include <optional>

#include "reports/report_table.h"
#include "reports/track_geometry.h"

namespace orvanta::gui {

class TrackView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMargin = 24;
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

  // The picture's geometry for the current size (for tests).
  const orvanta::TrackProjection& Projection() const;

  QSize sizeHint() const override { return {360, 240}; }
  QSize minimumSizeHint() const override { return {160, 120}; }

 public slots:
  void Refresh();

 signals:
  // A click near the point of a report.
  void reportClicked(orvanta::ReportTable::Id id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawLegend(class QPainter& painter) const;
  void DrawScale(class QPainter& painter) const;

  const orvanta::ReportTable* table_ = nullptr;
  std::optional<orvanta::ReportTable::Id> selected_;
  mutable orvanta::TrackProjection projection_;
  mutable bool stale_ = true;
};

}  // namespace orvanta::gui
