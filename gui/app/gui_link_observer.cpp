/*
 * Passes link notices on as signals, and runs the two calls that need an answer through
 * OnGuiThread, which returns only when the call is done.
 */
#include "app/gui_link_observer.h"

#include <QThread>
#include <QWidget>

#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

CGuiLinkObserver::CGuiLinkObserver(QWidget* parentWindow, QObject* parent)
    : QObject(parent), parentWindow_(parentWindow) {}

void CGuiLinkObserver::OnPasswordChanged(const std::string& password) {
  emit UM_PASSWORD_CHANGED(QByteArray::fromStdString(password));
}

void CGuiLinkObserver::OnIdentity(IdentityNotice notice) {
  const int state = int(notice);
  const QString line = state == 1 && identity_ ? CoreText(identity_()) : QString();
  emit UM_IDENTITY(state);
  emit UM_IDENTITY_LINE(state, line);
}

void CGuiLinkObserver::OnPortState(bool open) { emit UM_PORT_STATE(open); }

void CGuiLinkObserver::OnExchangeState(ExchangeNotice notice) { emit UM_EXCHANGE_STATE(int(notice)); }

void CGuiLinkObserver::ShowMessage(MessageIcon icon, const std::string& text) {
  const QString message = CoreText(text);
  // `message` can go by reference because OnGuiThread does not return before the call has run; the
  // same holds for `accepted` and `password` below.
  OnGuiThread([this, icon, &message] { orvanta::gui::ShowMessage(parentWindow_, icon, message); });
}

bool CGuiLinkObserver::PromptPassword(std::string* password) {
  bool accepted = false;
  // With no prompt set this stays false, which the caller sees as a refusal.
  OnGuiThread([this, password, &accepted] { accepted = prompt_ && prompt_(password); });
  return accepted;
}

void CGuiLinkObserver::OnGuiThread(const std::function<void()>& call) {
  // A blocking queued call to the thread's own object would wait for itself forever, so this case
  // calls directly.
  if (QThread::currentThread() == thread()) {
    call();
    return;
  }
  QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

}  // namespace orvanta::gui
