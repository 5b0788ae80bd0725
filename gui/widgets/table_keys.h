#pragma once
// Keys of a table (or list) used from the keyboard alone. Tab and Shift+Tab
// leave it for the window's next or previous control, as they leave any
// other control (Qt's tables take them to move from cell to cell, and wrap,
// so the buttons after a table could never be reached again); the arrows,
// Home, End and the page keys move inside it. Enter (or Return) and Delete
// run the table's own commands, the ones its buttons or a double click run;
// either command may be empty. Every table and list of the program gets
// these keys through Install.
#include <QObject>
#include <functional>

class QAbstractItemView;

namespace orvanta::gui {

class TableKeys : public QObject {
  Q_OBJECT
 public:
  // Gives `view` these keys and lives as long as it. Installing again on the
  // same view replaces its commands.
  static TableKeys* Install(QAbstractItemView* view, std::function<void()> onEnter = {},
                            std::function<void()> onDelete = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TableKeys(QAbstractItemView* view);

  std::function<void()> onEnter_;
  std::function<void()> onDelete_;
};

}  // namespace orvanta::gui
