/*
 * Connects the general page and the password prompt to the controller's access password and ID. A
 * change goes from a dialog to a job submitted to the link service, and the job's result decides
 * what the window shows. Both an accepted prompt and an accepted password change end in
 * ApplyPassword, which keeps the stored text, the page and the status view in step.
 */
#include "app/access_flow.h"

#include "app/change_id_dialog.h"
#include "app/link_status_view.h"
#include "app/password_change_dialog.h"
#include "app/password_dialog.h"
#include "app/password_field.h"
#include "config/page_text.h"
#include "config/general_page.h"
#include "controller/access_operations.h"
#include "link/link_service.h"
#include "text/cp1251.h"
#include "widgets/cp1251_text.h"

namespace orvanta::gui {

AccessFlow::AccessFlow(LinkService& link, LinkStatusView& status, GeneralPage* general, QWidget* window)
    : QObject(window), link_(link), status_(status), general_(general), window_(window) {
  link_.SetPasswordPrompt([this](std::string* password) { return PromptPassword(password); });
  // A password typed at the prompt has already opened the controller.
  connect(&link_, &LinkService::passwordAccepted, this,
          [this](const QByteArray& password) { ApplyPassword(FromCp1251(password.toStdString())); });
  connect(general_, &GeneralPage::passwordChangeRequested, this, &AccessFlow::OpenPasswordChangeDialog);
  connect(general_, &GeneralPage::idChangeRequested, this, &AccessFlow::OpenChangeIdDialog);
  // No password is known at the start, so the page begins with the empty state.
  general_->SetPasswordState(QString());
}

// ------------------------------------------------------------ password

bool AccessFlow::PromptPassword(std::string* password) {
  PasswordDialog dialog(window_);
  dialog.SetPassword(FromCp1251(*password));
  // Cancelling returns before the password is written, so the caller's string stays as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  // The field takes only characters with a Windows-1251 form.
  *password = ToCp1251(dialog.Password()).value_or(std::string());
  return true;
}

void AccessFlow::ApplyPassword(const QString& password) {
  // The page and the status view both follow the converted text, not the typed one; if it comes
  // out empty, the status shows no password set.
  passwordText_ = PasswordShownForKey(password);
  general_->SetPasswordState(passwordText_);
  status_.SetPasswordSet(!passwordText_.isEmpty());
}

void AccessFlow::OpenPasswordChangeDialog() {
  PasswordChangeDialog dialog(passwordText_, window_);
  if (dialog.exec() != QDialog::Accepted) return;
  // Any accepted mode other than kChange removes the password, which is sent as an empty string.
  if (dialog.Mode() != PasswordChangeDialog::kChange) {
    ChangePassword(std::string());
    return;
  }
  // The dialog takes only what the controller's password can hold.
  if (auto cp1251 = Utf8ToCp1251(dialog.NewPassword().toStdString())) ChangePassword(*cp1251);
}

void AccessFlow::ChangePassword(const std::string& password) {
  // The password is captured by value, so neither the job nor the result handler depends on the
  // caller's string.
  link_.Submit(
      [password](ControllerSession& session, JobControl&) {
        return session.Repeatable([&] { return SetAccessPasswordIfAccepted(session.Engine(), password); });
      },
      this, [this, password](int r) {
        // Only a positive result counts as accepted; otherwise the former password stays in use
        // and on display.
        if (r > 0) ApplyPassword(FromCp1251(password));
      });
}

// ------------------------------------------------------------------ ID

void AccessFlow::OpenChangeIdDialog() {
  ChangeIdDialog dialog(general_->IdText(), window_);
  if (dialog.exec() != QDialog::Accepted) return;
  // The page shows the new ID before the controller has answered; ChangeId puts the old one back
  // on a refusal.
  general_->SetIdText(dialog.IdText());
  ChangeId(PageNumber(dialog.IdText().toStdString()));
}

void AccessFlow::ChangeId(int id) {
  // The ID is sent as 16 bits: without this check 65536 would be cut to 0 and set a wrong ID.
  if (id < 0 || id > 0xFFFF) return;
  link_.Submit(
      [id](ControllerSession& session, JobControl&) {
        return session.Repeatable([&] { return SetControllerIdIfAccepted(session.Engine(), uint16_t(id)); });
      },
      this, [this](int r) {
        // Refused: the page shows the ID the controller still has.
        if (r <= 0) general_->SetIdText(QString::number(link_.Session().ControllerId()));
      });
}

}  // namespace orvanta::gui
