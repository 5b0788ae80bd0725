// The main window's answers to the pages' requests: the access password with
// its prompt and change dialog, a new controller ID, the voice tests, and the
// report viewer's time settings.
#include "app/main_window.h"
#include "app/change_id_dlg.h"
#include "app/pass_change_dlg.h"
#include "app/pass_dlg.h"
#include "app/password_field.h"
#include "app/shell_texts.h"
#include "config/tab1_main.h"
#include "config/tab5_sound.h"
#include "controller/access_operations.h"
#include "controller/operations.h"
#include "widgets/cp1251_text.h"
#include "widgets/message_box.h"

using namespace orvanta::gui::texts;
using orvanta::MessageIcon;

// ------------------------------------------------------------ password

bool COrvantaRSetupDlg::PromptPassword(std::string* password) {
  CPassDlg dialog(this);
  dialog.SetPassword(orvanta::gui::FromCp1251(*password));
  if (dialog.exec() != QDialog::Accepted) return false;
  // The field takes only characters with a Windows-1251 form.
  *password = orvanta::gui::ToCp1251(dialog.Password()).value_or(std::string());
  return true;
}

void COrvantaRSetupDlg::UM_PASSWORD_CHANGED(int source, QByteArray passwordCp1251) {
  const std::string password = passwordCp1251.toStdString();
  // A password the user set or removed is taken only when the controller
  // accepted it; one typed at the prompt has already opened the controller.
  if (source != 0 && RunExchange([&] { return SetAccessPasswordIfAccepted(*port_, password); }) <= 0) return;
  ApplyPassword(orvanta::gui::FromCp1251(password));
}

void COrvantaRSetupDlg::ApplyPassword(const QString& password) {
  passwordText_ = orvanta::gui::PasswordShownForKey(password);
  general_->SetPasswordState(passwordText_);
  passwordSet_ = !passwordText_.isEmpty();
  status_->SetIcon(0, passwordSet_ ? StatusIcon::kPadlock : StatusIcon::kNone);
}

void COrvantaRSetupDlg::OpenPasswordChangeDialog(const QString& currentPassword) {
  CPassChangeDlg dialog(currentPassword, this);
  if (dialog.exec() != QDialog::Accepted) return;
  general_->PasswordDialogAccepted(dialog.Mode() == CPassChangeDlg::kChange, dialog.NewPassword());
}

// ------------------------------------------------------------------ ID

void COrvantaRSetupDlg::OpenChangeIdDialog(const QString& idText) {
  CChangeIDDlg dialog(idText, this);
  if (dialog.exec() != QDialog::Accepted) return;
  general_->ChangeIdDialogAccepted(dialog.IdText());
}

void COrvantaRSetupDlg::UM_SET_ID(int newId) {
  if (newId < 0 || newId > 0xFFFF) return;
  const int r = RunExchange([&] { return SetControllerIdIfAccepted(*port_, uint16_t(newId)); });
  if (r > 0) return;
  // Refused: the general page shows the ID the controller still has, with
  // the rest of its content as the user left it.
  OVDRV_DevCfg_t page = currentConfig_;
  int ignored = 0;
  if (general_->StoreConfig(page, &ignored)) general_->LoadConfig(page, port_->DeviceId());
}

// ---------------------------------------------------------- voice tests

void COrvantaRSetupDlg::UM_VOICE_TEST(int kind, int melodyCode, QString phone) {
  if (kind == 0) {
    const auto melody = uint8_t(melodyCode % 100);
    const auto volume = uint8_t(voice_->Volume());
    PausePoll();
    RunExchange([&] { return PlayMelody(*port_, melody, volume); });
    ResumePoll();
  } else if (kind == 1) {
    const std::string number = orvanta::gui::ToCp1251(phone).value_or(std::string());
    PausePoll();
    const int r = RunExchange([&] { return TestCall(*port_, number); });
    if (r == OVDRV_NUMBER_REFUSED) ShowText(MessageIcon::kWarning, kNumberRefused);
    if (r > 0) WriteSettings();
    ResumePoll();  // after a failed call too
  }
}

// ---------------------------------------------------- viewer settings

void COrvantaRSetupDlg::UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias) {
  settings_.timeParam = timeParam;
  settings_.timeBias = timeBias;
  WriteSettings();
}
