#include "config/edge_icons.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace orvanta::gui {

namespace {

constexpr int kIconSize = 24;

// `asIs`: the disabled button shows the picture unchanged (a locked edge is
// on, and must look on), instead of the platform's greyed form. QIcon finds
// the high-DPI picture ("@2x") beside each file by itself.
QIcon EdgeIcon(const QString& path, bool asIs) {
  QIcon icon(path);
  if (asIs) icon.addFile(path, QSize(), QIcon::Disabled);
  return icon;
}

}  // namespace

EdgeIcons::EdgeIcons(QWidget* parent) : QWidget(parent) {
  // Per input a column: its name, the falling edge above the rising edge.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(0);
  for (int k = 0; k < 5; ++k) {
    grid->addWidget(new QLabel(QStringLiteral("IN%1").arg(k + 1), this), 0, k, Qt::AlignHCenter);
    for (bool rising : {false, true}) {
      auto* button = new QToolButton(this);
      button->setObjectName(QStringLiteral("%1%2").arg(rising ? "rising" : "falling").arg(k + 1));
      // The icon alone says nothing to a screen reader: the name tells the
      // input and the edge, the description whether it is on.
      button->setToolTip((rising ? tr("IN%1: по нарастанию фронта") : tr("IN%1: по спаду фронта")).arg(k + 1));
      button->setAccessibleName(button->toolTip());
      button->setIconSize(QSize(kIconSize, kIconSize));
      button->setAutoRaise(true);
      connect(button, &QToolButton::clicked, this, [this, k, rising] { Toggle(k, rising); });
      grid->addWidget(button, rising ? 2 : 1, k, Qt::AlignHCenter);
      (rising ? rising_ : falling_)[size_t(k)] = button;
    }
  }
  grid->setColumnStretch(5, 1);
  Redraw();
}

void EdgeIcons::SetEdges(const InputEdges& edges) {
  edges_ = edges;
  if (in5Locked_) edges_.rising[4] = edges_.falling[4] = true;
  Redraw();
}

void EdgeIcons::SetInputMode(int input, int mode) {
  if (input < 0 || input >= 5) return;
  modes_[size_t(input)] = mode;
  Redraw();
}

void EdgeIcons::SetIn5Locked(bool locked) {
  in5Locked_ = locked;
  if (locked) edges_.rising[4] = edges_.falling[4] = true;
  Redraw();
}

void EdgeIcons::SetActive(bool active) {
  active_ = active;
  Redraw();
}

QToolButton* EdgeIcons::Icon(int input, bool rising) const {
  return (rising ? rising_ : falling_)[size_t(input)];
}

QString EdgeIcons::Picture(int input, bool rising) const {
  const bool on = rising ? edges_.rising[input] : edges_.falling[input];
  return QStringLiteral(":/resources/edges/%1-%2-%3.png")
      .arg(modes_[size_t(input)] == 1 ? "pulse" : "discrete", rising ? "rising" : "falling", on ? "on" : "off");
}

void EdgeIcons::Toggle(int input, bool rising) {
  if (!active_ || (input == 4 && in5Locked_)) return;
  bool& value = rising ? edges_.rising[input] : edges_.falling[input];
  value = !value;
  Redraw();
  emit edgeToggled();
}

void EdgeIcons::Redraw() {
  for (int k = 0; k < 5; ++k) {
    const bool enabled = active_ && !(k == 4 && in5Locked_);
    for (bool rising : {false, true}) {
      QToolButton* button = Icon(k, rising);
      button->setIcon(EdgeIcon(Picture(k, rising), active_));
      const bool on = rising ? edges_.rising[size_t(k)] : edges_.falling[size_t(k)];
      button->setAccessibleDescription(on ? tr("включено") : tr("выключено"));
      button->setEnabled(enabled);
    }
  }
}

}  // namespace orvanta::gui
