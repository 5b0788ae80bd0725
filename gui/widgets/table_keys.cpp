#include "widgets/table_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace orvanta::gui {

TableKeys* TableKeys::Install(QAbstractItemView* view, std::function<void()> onEnter,
                              std::function<void()> onDelete) {
  auto* keys = view->findChild<TableKeys*>(QString(), Qt::FindDirectChildrenOnly);
  if (!keys) keys = new TableKeys(view);
  keys->onEnter_ = std::move(onEnter);
  keys->onDelete_ = std::move(onDelete);
  return keys;
}

TableKeys::TableKeys(QAbstractItemView* view) : QObject(view) {
  // Tab and Shift+Tab then go to the window's focus chain; Ctrl+Tab goes on
  // to the window as from any other control.
  view->setTabKeyNavigation(false);
  view->installEventFilter(this);
}

bool TableKeys::eventFilter(QObject* watched, QEvent* event) {
  // Taken before the view (and the dialog's default button) sees the key.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries KeypadModifier, so that one is masked out; with Ctrl, Shift or
    // Alt the key is not plain.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const std::function<void()>* command = nullptr;
    if (plain && enter && onEnter_) command = &onEnter_;
    if (plain && key->key() == Qt::Key_Delete && onDelete_) command = &onDelete_;
    if (command) {
      // The override only claims the key, so that no shortcut takes it.
      if (event->type() == QEvent::KeyPress) (*command)();
      event->accept();
      // True ends a KeyPress here; an accepted override still goes on to the view.
      return event->type() == QEvent::KeyPress;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvanta::gui
