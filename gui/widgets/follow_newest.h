#pragma once
// Keeps a list or table scrolled to its newest (last) row as rows come and
// grow, so the newest row is always whole in view: unless the user has
// scrolled away from the bottom, which leaves the view where the user put
// it until they scroll back down.
#include <QObject>

class QAbstractItemView;

namespace orvanta::gui {

class FollowNewest : public QObject {
  Q_OBJECT
 public:
  // Lives as long as `view`.
  static FollowNewest* Install(QAbstractItemView* view);

  // Whether the view is at its bottom and follows the new rows.
  bool Following() const { return following_; }

 private:
  explicit FollowNewest(QAbstractItemView* view);

  bool following_ = true;
};

}  // namespace orvanta::gui
