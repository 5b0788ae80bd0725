#include "config/edge_icons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 24;

QIcon EdgeIcon(const QString& path) {
  static QHash<QString, QIcon> cache;
  auto found = cache.find(path);
  if (found != cache.end()) return *found;
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  return *cache.insert(path, QIcon(pixmap));
}

}  // namespace

CEdgeIcons::CEdgeIcons(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (int k = 0; k < 5; ++k) {
    auto* group = new QGroupBox(QStringLiteral("IN%1").arg(k + 1), this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    for (bool rising : {false, true}) {
      auto* button = new QToolButton(group);
      button->setObjectName(QStringLiteral("%1%2").arg(rising ? "rising" : "falling").arg(k + 1));
      button->setToolTip(rising ? QStringLiteral("Возрастающий") : QStringLiteral("Падающий"));
      button->setIconSize(QSize(kIconSize, kIconSize));
      button->setAutoRaise(true);
      connect(button, &QToolButton::clicked, this, [this, k, rising] { Toggle(k, rising); });
      column->addWidget(button, 0, Qt::AlignHCenter);
      (rising ? rising_ : falling_)[size_t(k)] = button;
    }
    row->addWidget(group);
  }
  Redraw();
}

void CEdgeIcons::SetEdges(const OVDRV_InputEdges_t& edges) {
  edges_ = edges;
  if (in5Locked_) edges_.rising[4] = edges_.falling[4] = true;
  Redraw();
}

void CEdgeIcons::SetInputMode(int input, int mode) {
  if (input < 0 || input >= 5) return;
  modes_[size_t(input)] = mode;
  Redraw();
}

void CEdgeIcons::SetIn5Locked(bool locked) {
  in5Locked_ = locked;
  if (locked) edges_.rising[4] = edges_.falling[4] = true;
  Redraw();
}

void CEdgeIcons::SetActive(bool active) {
  active_ = active;
  Redraw();
}

QToolButton* CEdgeIcons::Icon(int input, bool rising) const {
  return (rising ? rising_ : falling_)[size_t(input)];
}

QString CEdgeIcons::Picture(int input, bool rising) const {
  const bool on = rising ? edges_.rising[input] : edges_.falling[input];
  return QStringLiteral(":/resources/edges/%1-%2-%3.svg")
      .arg(modes_[size_t(input)] == 1 ? "pulse" : "discrete", rising ? "rising" : "falling", on ? "on" : "off");
}

void CEdgeIcons::Toggle(int input, bool rising) {
  if (!active_ || (input == 4 && in5Locked_)) return;
  bool& value = rising ? edges_.rising[input] : edges_.falling[input];
  value = !value;
  Redraw();
  emit Toggled();
}

void CEdgeIcons::Redraw() {
  for (int k = 0; k < 5; ++k) {
    const bool enabled = active_ && !(k == 4 && in5Locked_);
    for (bool rising : {false, true}) {
      QToolButton* button = Icon(k, rising);
      button->setIcon(EdgeIcon(Picture(k, rising)));
      button->setEnabled(enabled);
    }
  }
}
