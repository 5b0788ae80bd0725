#pragma once
// A chart drawn with QPainter: a value or time axis across, a value axis up,
// any number of line, step and marker series with a legend, and a read-out
// of the point nearest the mouse. Long series are drawn from what the pixels
// can show (at most four points per pixel column), so a full report memory
// paints as fast as a few hundred points. A screen reader hears a chart with
// its accessible name and description, which the owner keeps up to date
// (QWidget::setAccessibleDescription tells the screen reader of a change).
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <vector>

#include "chart/chart_model.h"
#include "chart/chart_painter.h"

namespace orvanta::gui {

class ChartWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ChartWidget(QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  void SetLegendVisible(bool visible);
  void SetAxis(Qt::Orientation orientation, const AxisLook& axis);
  // The span an axis shows; a reversed one is turned round, an empty one
  // made one unit wide.
  void SetRange(Qt::Orientation orientation, double low, double high);

  // A new series, drawn above those before it; returns its number.
  int AddSeries(const SeriesLook& look);
  void SetPoints(int series, std::vector<chart::Point> points);
  void SetSeriesName(int series, const QString& name);

  const ChartModel& Model() const { return model_; }
  // Points of a series without its gaps.
  int PointCount(int series) const;
  // The read-out at the mouse ("series\nx, y"), empty while there is none.
  QString HoverText() const;
  // Where everything goes at the widget's present size.
  ChartFrame Frame() const;

  QSize sizeHint() const override { return {420, 240}; }
  QSize minimumSizeHint() const override { return {200, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The picture of the chart is to be drawn anew.
  void Changed();
  void SetHover(std::optional<ChartHover> hover);

  ChartModel model_;
  QPixmap picture_;
  std::optional<ChartHover> hover_;
};

}  // namespace orvanta::gui
