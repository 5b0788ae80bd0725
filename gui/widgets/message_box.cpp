/*
 * Builds QMessageBox windows from the program's own icon and button enums and turns the result
 * back into a MessageAnswer. ShowMessage and ShowNotice first look for a handler in Handler();
 * only when it is empty do they build a box with MakeMessageBox. ShowMessage blocks in exec() and
 * owns its box, while ShowNotice returns at once and leaves the box to delete itself.
 */
#include "widgets/message_box.h"

#include <QMessageBox>
#include <utility>

namespace orvanta::gui {

namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kError: return QMessageBox::Critical;
    case MessageIcon::kWarning: return QMessageBox::Warning;
    case MessageIcon::kQuestion: return QMessageBox::Question;
    case MessageIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
    case MessageButtons::Notice: break;
  }
  return QMessageBox::Ok;
}

// The four known buttons map one to one; any other value is decided by the set that was offered,
// down to Cancel for YesNoCancel and Notice.
MessageAnswer Answer(int button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
  }
  // Escape or the close box on a box without Cancel.
  if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return MessageAnswer::Cancel;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MessageIcon icon, const QString& text,
                                            MessageButtons buttons) {
  auto box = std::make_unique<QMessageBox>(BoxIcon(icon), QString::fromUtf8(kMessageBoxTitle), text,
                                           BoxButtons(buttons), parent);
  if (buttons == MessageButtons::YesNoCancel) box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& text, MessageButtons buttons) {
  if (Handler()) return Handler()(icon, text, buttons);
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, icon, text, buttons);
  return Answer(box->exec(), buttons);
}

QMessageBox* ShowNotice(QWidget* parent, MessageIcon icon, const QString& text) {
  // The handler's answer is dropped, as nobody waits for it, and no widget is made.
  if (Handler()) {
    Handler()(icon, text, MessageButtons::Notice);
    return nullptr;
  }
  // release() gives up ownership because WA_DeleteOnClose destroys the box on closing; the caller
  // must not use the returned pointer after that.
  QMessageBox* box = MakeMessageBox(parent, icon, text, MessageButtons::Notice).release();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
  return box;
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace orvanta::gui
