#pragma once
// The fuel level bar of the calibration dialog: a sunken frame in the button
// face colour with a bar rising from the bottom to the reading N of 0..255.
#include <QRect>
#include <QWidget>

namespace orvanta::gui {

class FuelLevelBar : public QWidget {
  Q_OBJECT
 public:
  explicit FuelLevelBar(QWidget* parent = nullptr);

  void SetReading(int n);
  int Reading() const { return n_; }

  // Inside the 34 x 95 frame: x 2 to 32, from 93 - N x 91 / 255 down to 93.
  static QRect BarRect(int n);

  QSize sizeHint() const override { return QSize(kWidth, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kWidth = 34;
  static constexpr int kHeight = 95;
  int n_ = 0;
};

}  // namespace orvanta::gui
