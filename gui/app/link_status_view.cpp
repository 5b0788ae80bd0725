/*
 * Turns the link service's notices, and the port and password states its callers report, into
 * texts, icons and tool tips of the status bar. Identity and padlock share part 0, so losing the
 * link clears both there, while passwordSet_ keeps the padlock's state for the next answer. An
 * opened port changes only the port parts; a failed one also resets part 0.
 */
#include "app/link_status_view.h"

#include "app/port_failure.h"
#include "app/shell_texts.h"
#include "app/status_bar.h"
#include "link/link_service.h"
#include "session/controller_session.h"
#include "shell/port_naming.h"

namespace orvanta::gui {

using namespace texts;

LinkStatusView::LinkStatusView(LinkService& link, MainStatusBar* bar, std::function<std::string()> portName,
                               QObject* parent)
    : QObject(parent), link_(link), bar_(bar), portName_(std::move(portName)) {
  connect(&link, &LinkService::identityChanged, this, &LinkStatusView::OnIdentity);
  connect(&link, &LinkService::exchangeStateChanged, this, &LinkStatusView::OnExchange);
  bar_->SetIcon(1, StatusIcon::kExchangeGrey);
  // The port parts wait for ShowPortState: portName_ may not be callable yet, since the main
  // window's one reaches a connection monitor that is created after this view.
  ShowNoLink();
}

void LinkStatusView::ShowPortState(bool open) {
  const std::string port = portName_();
  // The state at the end always shows; a long port name gives way.
  const QString state = Q(open ? kPortOk : kPortError);
  const QString text = QString::fromStdString(PortDisplayName(port)) + state;
  bar_->SetText(1, text, int(state.size()));
  bar_->SetText(2, text, int(state.size()));
  // An open port gives an empty reason, which also clears the tool tips left by an earlier
  // failure.
  const QString reason = open ? QString() : PortFailureText(port, link_.Session().LastOpenError());
  bar_->SetToolTip(1, reason);
  bar_->SetToolTip(2, reason);
  if (!open) ShowNoLink();
}

void LinkStatusView::ShowNoLink() {
  bar_->SetText(0, Q(kNoLink));
  bar_->SetIcon(0, StatusIcon::kNone);
}

void LinkStatusView::SetPasswordSet(bool set) {
  passwordSet_ = set;
  bar_->SetIcon(0, set ? StatusIcon::kPadlock : StatusIcon::kNone);
}

void LinkStatusView::OnIdentity(IdentityNotice notice, const QString& identityLine) {
  switch (notice) {
    case IdentityNotice::kAnswered:
      bar_->SetText(0, identityLine);
      bar_->SetIcon(0, passwordSet_ ? StatusIcon::kPadlock : StatusIcon::kNone);
      break;
    case IdentityNotice::kAuthorizationFailed:
      bar_->SetText(0, Q(kAuthorizationError));
      // A failed authorization counts as a password being set, so later answers keep the padlock
      // until SetPasswordSet(false).
      SetPasswordSet(true);
      break;
  }
}

void LinkStatusView::OnExchange(ExchangeNotice notice) {
  switch (notice) {
    case ExchangeNotice::kStarted: bar_->SetIcon(1, StatusIcon::kExchangeGrey); break;
    case ExchangeNotice::kSucceeded: bar_->SetIcon(1, StatusIcon::kExchangeGreen); break;
    case ExchangeNotice::kFailed: bar_->SetIcon(1, StatusIcon::kExchangeRed); break;
  }
}

}  // namespace orvanta::gui
