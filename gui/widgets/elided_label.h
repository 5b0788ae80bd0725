#pragma once
// A one-line label that never grows its window: a text too long for the
// label is shortened in the middle ("/dev/serial/by-id/usb-FT…port0: ОК"),
// keeping its last characters whole when asked to (a state at the end that
// must always show), and the whole text is its tool tip.
#include <QLabel>
#include <QString>

namespace orvanta::gui {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // The whole text; its last `keptTail` characters are never shortened.
  void SetFullText(const QString& text, int keptTail = 0);
  const QString& FullText() const { return full_; }
  // An explanation shown in the tool tip under the whole text.
  void SetExplanation(const QString& explanation);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refit();

  QString full_;
  QString explanation_;
  int keptTail_ = 0;
};

}  // namespace orvanta::gui
