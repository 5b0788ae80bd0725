#include "widgets/tab_order.h"

#include <QList>
#include <QWidget>

namespace orvanta::gui {

void MoveToFrontOfTabOrder(QWidget* window, QWidget* part) {
  // The stops of the order as QWidget::setTabOrder moves them: a control, or
  // a widget that takes the focus for a proxy inside it (a tab widget for its
  // tab bar), which moves with everything inside it. A tab widget left where
  // it was would stand between the window's last control and `part`, and Tab
  // would wrap round to the tab bar instead.
  QList<QWidget*> first, rest;
  QWidget* unit = nullptr;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (unit && unit->isAncestorOf(w)) continue;
    unit = nullptr;
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (QWidget* proxy = w->focusProxy()) {
      if (!w->isAncestorOf(proxy)) continue;  // reached as its proxy
      unit = w;
    }
    (w == part || part->isAncestorOf(w) ? first : rest) << w;
  }
  const QList<QWidget*> order = first + rest;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

}  // namespace orvanta::gui
