#pragma once
// Every message box of the program goes through ShowMessage: the same title,
// icon and buttons everywhere, Qt's own translation of the button texts, and
// one place where tests answer the boxes instead of a user.
#include <QString>
#include <functional>
#include <memory>

#include "fileio/user_message.h"

class QMessageBox;
class QWidget;

namespace orvanta::gui {

// Notice: a box with OK that nobody waits for (see ShowNotice).
enum class MessageButtons { Ok, YesNo, YesNoCancel, Notice };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The title of every message box.
inline constexpr const char* kMessageBoxTitle = "Orvanta-Setup";

// Shows a modal message box and returns the button the user chose (Escape
// or the close box: Cancel, or No when there is no Cancel, or Ok).
// Call it on the GUI thread only.
MessageAnswer ShowMessage(QWidget* parent, MessageIcon icon, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

// Shows a box that waits for nobody: the caller goes on at once and the box
// closes when the user clicks OK (or when the returned box is closed). Tests'
// handler hears it with MessageButtons::Notice. Returns the box (null under
// a handler).
QMessageBox* ShowNotice(QWidget* parent, MessageIcon icon, const QString& text);

// The box ShowMessage shows (for pictures of it; ShowMessage runs it).
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MessageIcon icon, const QString& text,
                                            MessageButtons buttons = MessageButtons::Ok);

// Tests: every later ShowMessage goes to `handler` instead of a window.
// An empty handler restores the real boxes.
using MessageBoxHandler = std::function<MessageAnswer(MessageIcon icon, const QString& text, MessageButtons buttons)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace orvanta::gui
