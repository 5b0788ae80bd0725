#pragma once
// The hint bubble a FilteredEdit shows beside itself while its check fails:
// a borderless tool window in the shared pink colour, never activated.
#include <QString>
#include <QWidget>

namespace orvanta::gui {

class HintWindow : public QWidget {
  Q_OBJECT
 public:
  // Placement against the control: 1 below; bit 8 right of it; bit 2 left of
  // it; otherwise above it.
  explicit HintWindow(QWidget* owner, int placement = 0);

  // Shows `message` beside `control` (only when hidden and a widget has the focus).
  void Show(QWidget* control, const QString& message);
  void Hide() { hide(); }
  QString Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* owner_;
  int placement_;
  QString text_;
  static constexpr int kGapX = 2;
  static constexpr int kGapY = 2;
};

}  // namespace orvanta::gui
