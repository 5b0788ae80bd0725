#pragma once
// The small painted pictures of the diagnostics window: an analogue level
// bar, the four-segment battery gauge, an indicator circle and an input's
// state icon. Each holds one value and repaints when it changes.
#include <QColor>
#include <QWidget>
#include <array>

#include "diagnostics/status_view.h"

namespace orvanta::gui {

QColor ToColor(diagnostics::Rgb rgb);

// A grey 45 x 12 rectangle filled from the left.
class LevelBarView : public QWidget {
  Q_OBJECT
 public:
  explicit LevelBarView(QWidget* parent = nullptr);
  void SetLevel(const diagnostics::LevelBar& level);
  const diagnostics::LevelBar& Level() const { return level_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  diagnostics::LevelBar level_;
};

// Four 12 x 11 segments with 2-pixel gaps.
class BatteryGaugeView : public QWidget {
  Q_OBJECT
 public:
  explicit BatteryGaugeView(QWidget* parent = nullptr);
  void SetSegments(const std::array<diagnostics::GaugeSegment, 4>& segments);
  const std::array<diagnostics::GaugeSegment, 4>& Segments() const { return segments_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<diagnostics::GaugeSegment, 4> segments_{};
};

// A circle of diameter 20 with a black outline: grey, green, or light grey
// crossed out in red.
class IndicatorCircle : public QWidget {
  Q_OBJECT
 public:
  explicit IndicatorCircle(QWidget* parent = nullptr);
  void SetState(diagnostics::Indicator state);
  diagnostics::Indicator State() const { return state_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  diagnostics::Indicator state_ = diagnostics::Indicator::kGrey;
};

// An input's state: an empty circle (no data), a switch closed on green or
// open on white (discrete input), a pulse train on green or a flat line on
// white (pulse input).
class InputIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit InputIndicator(QWidget* parent = nullptr);
  void SetIcon(diagnostics::InputIcon icon);
  diagnostics::InputIcon Icon() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  diagnostics::InputIcon icon_ = diagnostics::InputIcon::kNoData;
};

}  // namespace orvanta::gui
