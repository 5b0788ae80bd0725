#include "widgets/tab_order.h"

#include <QList>
#include <QWidget>

namespace orvanta::gui {

void MoveToFrontOfTabOrder(QWidget* window, QWidget* part) {
  QList<QWidget*> first, rest;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    // A widget with a focus proxy is placed through its proxy.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    (part->isAncestorOf(w) ? first : rest) << w;
  }
  const QList<QWidget*> order = first + rest;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

}  // namespace orvanta::gui
