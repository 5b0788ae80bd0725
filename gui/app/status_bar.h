#pragma once
// The main window's status bar: three parts, each an icon and a text. Part 0
// holds the controller's identity (or why there is none) with the padlock,
// part 1 the port state with the exchange indicator, part 2 the port state
// again, shown in extended mode only. Widths: 80 % and 20 % normally; 60 %,
// 20 % and 20 % in extended mode.
#include <QStatusBar>
#include <QString>
#include <array>

class QLabel;

namespace orvanta::gui {
class ElidedLabel;
}

namespace orvanta::gui {

enum class StatusIcon { kNone, kPadlock, kExchangeGrey, kExchangeGreen, kExchangeRed };

class MainStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  static constexpr int kParts = 3;

  explicit MainStatusBar(QWidget* parent = nullptr);

  // The whole text; its last `keptTail` characters always show, the rest is
  // shortened in the middle when the part is too narrow.
  void SetText(int part, const QString& text, int keptTail = 0);
  QString Text(int part) const;
  void SetIcon(int part, StatusIcon icon);
  StatusIcon Icon(int part) const;
  void SetToolTip(int part, const QString& tip);
  void SetExtendedLayout(bool extended);

 signals:
  // The whole text of `part` became `text`.
  void textChanged(int part, const QString& text);

 private:
  struct Part {
    QWidget* box = nullptr;
    QLabel* icon = nullptr;
    ElidedLabel* text = nullptr;
    StatusIcon shown = StatusIcon::kNone;
  };
  std::array<Part, kParts> parts_;
};

}  // namespace orvanta::gui
