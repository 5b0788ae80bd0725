#pragma once
// Keys of a table used from the keyboard alone: the arrows move as in any
// table, Enter (or Return) and Delete run the table's own commands, the ones
// its buttons or a double click run. Either command may be empty.
#include <QObject>
#include <functional>

class QAbstractItemView;

namespace orvanta::gui {

class TableKeys : public QObject {
  Q_OBJECT
 public:
  // Installs itself on `view` and lives as long as it.
  static TableKeys* Install(QAbstractItemView* view, std::function<void()> onEnter, std::function<void()> onDelete);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TableKeys(QAbstractItemView* view, std::function<void()> onEnter, std::function<void()> onDelete);

  std::function<void()> onEnter_;
  std::function<void()> onDelete_;
};

}  // namespace orvanta::gui
