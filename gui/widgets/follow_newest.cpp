#include "widgets/follow_newest.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace orvanta::gui {

FollowNewest* FollowNewest::Install(QAbstractItemView* view) { return new FollowNewest(view); }

FollowNewest::FollowNewest(QAbstractItemView* view) : QObject(view) {
  QScrollBar* bar = view->verticalScrollBar();
  // The range grows with every row, and when a row's cells widen the
  // columns until a horizontal scroll bar takes room from the rows.
  connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
    if (following_) bar->setValue(maximum);
  });
  // Wherever the user (or the view itself) takes it: at the bottom is following.
  connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { following_ = value >= bar->maximum(); });
}

}  // namespace orvanta::gui
